#include "ui/AccessKeys.h"

#include <cctype>
#include <map>
#include <set>

#include "text/CaseFold.h"

namespace kl::ui {
namespace {

// The length of the UTF-8 sequence that `lead` starts.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    return 2;
}

// ASCII letters and digits, and the Cyrillic letters (U+0400..U+045F, led
// by 0xD0 or 0xD1).
bool IsKeyable(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return std::isalnum(lead) != 0;
    return character.size() == 2 && (lead == 0xD0 || lead == 0xD1);
}

// The characters of `text`, each a whole UTF-8 sequence.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

// The keys a caption may take, best first: the first letters of its words,
// then its other letters.
std::vector<std::string> Candidates(std::string_view caption) {
    std::vector<std::string> firsts, others;
    bool wordStart = true;
    for (std::string_view character : Characters(caption)) {
        const bool keyable = IsKeyable(character);
        if (keyable) (wordStart ? firsts : others).push_back(text::ToLower(character));
        wordStart = !keyable;
    }
    std::vector<std::string> candidates;
    std::set<std::string> seen;
    for (const auto* list : {&firsts, &others})
        for (const std::string& key : *list)
            if (seen.insert(key).second) candidates.push_back(key);
    return candidates;
}

// Keys handed out as a matching of captions to letters: a caption whose
// letters are all taken may take one from an earlier caption that can move
// to another of its own.
class Matching {
public:
    explicit Matching(const std::vector<std::string>& captions) : keys_(captions.size()) {
        for (const std::string& caption : captions) candidates_.push_back(Candidates(caption));
        for (std::size_t i = 0; i < captions.size(); ++i) {
            std::set<std::string> visited;
            Place(i, visited);
        }
    }
    std::vector<std::string> Keys() const { return keys_; }

private:
    // A free letter first; else one whose caption can move to another.
    bool Place(std::size_t caption, std::set<std::string>& visited) {
        for (const std::string& key : candidates_[caption])
            if (!owners_.contains(key) && visited.insert(key).second) return Take(caption, key);
        for (const std::string& key : candidates_[caption])
            if (visited.insert(key).second && Place(owners_.at(key), visited)) return Take(caption, key);
        return false;
    }
    bool Take(std::size_t caption, const std::string& key) {
        owners_[key] = caption;
        keys_[caption] = key;
        return true;
    }

    std::vector<std::vector<std::string>> candidates_;
    std::map<std::string, std::size_t> owners_;
    std::vector<std::string> keys_;
};

}  // namespace

std::vector<std::string> ChooseAccessKeys(const std::vector<std::string>& captions) {
    return Matching(captions).Keys();
}

std::string MarkAccessKey(std::string_view caption, std::string_view key) {
    // The key is marked where a word starts with it, else where it first
    // stands.
    const std::vector<std::string_view> characters = Characters(caption);
    std::size_t at = characters.size();
    bool wordStart = true;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const bool keyable = IsKeyable(characters[i]);
        if (!key.empty() && text::ToLower(characters[i]) == key) {
            if (at == characters.size()) at = i;
            if (wordStart) {
                at = i;
                break;
            }
        }
        wordStart = !keyable;
    }
    std::string marked;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (characters[i] == "&" || i == at) marked += '&';
        marked += characters[i];
    }
    return marked;
}

std::string WithoutAccessMark(std::string_view marked) {
    std::string shown;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        if (marked[i] == '&' && i + 1 < marked.size()) ++i;
        shown += marked[i];
    }
    return shown;
}

}  // namespace kl::ui
