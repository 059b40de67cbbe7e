// The blocks of SHA-256 with the SHA instructions of x86 processors: two
// rounds in one instruction, the message schedule in two more. The state is
// held as the instructions want it, a b e f in one register and c d g h in
// the other. A 32-bit program has eight vector registers, xmm0-7: the
// state, the sixteen message words and the mask of their byte order take
// them, and the state before the block waits on the stack.
#include <cpuid.h>
#include <immintrin.h>

#include "hash/Sha256.h"
#include "hash/Sha256Blocks.h"

namespace kl::hash {
namespace {

bool AskProcessor() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    const bool ssse3 = c & bit_SSSE3, sse41 = c & bit_SSE4_1;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
    return ssse3 && sse41 && (b & bit_SHA);
}

// The four message words of `at`, big-endian, as four lanes.
__attribute__((target("sha,ssse3,sse4.1"))) __m128i LoadWords(const std::byte* at) {
    const __m128i swap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), swap);
}

// Four rounds with the message words w[4 group] to w[4 group + 3].
__attribute__((target("sha,ssse3,sse4.1"))) void FourRounds(__m128i& abef, __m128i& cdgh, __m128i words, int group) {
    const __m128i added =
        _mm_add_epi32(words, _mm_load_si128(reinterpret_cast<const __m128i*>(kRoundConstants.data() + 4 * group)));
    cdgh = _mm_sha256rnds2_epu32(cdgh, abef, added);
    abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_shuffle_epi32(added, 0x0E));
}

// The next four message words from the sixteen before them, oldest first.
__attribute__((target("sha,ssse3,sse4.1"))) __m128i NextWords(__m128i w0, __m128i w1, __m128i w2, __m128i w3) {
    return _mm_sha256msg2_epu32(_mm_add_epi32(_mm_sha256msg1_epu32(w0, w1), _mm_alignr_epi8(w3, w2, 4)), w3);
}

}  // namespace

bool ProcessorHasShaInstructions() {
    static const bool has = AskProcessor();
    return has;
}

// The stack is aligned on entry for the registers spilled to it: a 32-bit
// caller may come with 4 bytes' alignment.
__attribute__((target("sha,ssse3,sse4.1"), force_align_arg_pointer)) void ShaInstructionBlocks(std::uint32_t* state,
                                                                                               const std::byte* blocks,
                                                                                               std::size_t count) {
    // Registers named by their lanes from the highest: a b c d and e f g h
    // as the instructions want them.
    const __m128i cdab = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0xB1);
    const __m128i efgh = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4)), 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);

    for (std::size_t block = 0; block < count; ++block, blocks += 64) {
        const __m128i abefBefore = abef, cdghBefore = cdgh;
        __m128i w0 = LoadWords(blocks), w1 = LoadWords(blocks + 16);
        __m128i w2 = LoadWords(blocks + 32), w3 = LoadWords(blocks + 48);
        FourRounds(abef, cdgh, w0, 0);
        FourRounds(abef, cdgh, w1, 1);
        FourRounds(abef, cdgh, w2, 2);
        FourRounds(abef, cdgh, w3, 3);
        for (int group = 4; group < 16; group += 4) {
            w0 = NextWords(w0, w1, w2, w3);
            FourRounds(abef, cdgh, w0, group);
            w1 = NextWords(w1, w2, w3, w0);
            FourRounds(abef, cdgh, w1, group + 1);
            w2 = NextWords(w2, w3, w0, w1);
            FourRounds(abef, cdgh, w2, group + 2);
            w3 = NextWords(w3, w0, w1, w2);
            FourRounds(abef, cdgh, w3, group + 3);
        }
        abef = _mm_add_epi32(abef, abefBefore);
        cdgh = _mm_add_epi32(cdgh, cdghBefore);
    }

    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), _mm_alignr_epi8(dchg, feba, 8));
}

}  // namespace kl::hash
