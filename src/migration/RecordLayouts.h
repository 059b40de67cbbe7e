// The record layouts of the product's data files, old and new, in one place.
//
// Every file is a flat sequence of fixed-size records with nothing before the
// first one; a trailing fragment shorter than a record is ignored. The new
// log book and the new phone books begin with a header record of the same
// size as their entries.
//
//   file                          record            size
//   ----------------------------  ---------------  -----
//   service\receive.klg (old)     OldLogRecord       919
//   service\send.klg    (old)     OldLogRecord       919
//   service\logbook.klg           LogHeader, then    812
//                                 LogRecord          812
//   spr\*.klb           (old)     OldPhoneRecord     698
//   PhoneBooks\*.bkl              PhoneHeader, then 1121
//                                 PhoneRecord       1121
//   service\korlnk1.kls (old)     OldServiceRecord    44
//   service\korlnk3.kls           ServiceRecord       60
//
// Field names such as text1 or num3 are the conversions' own: the fields are
// moved without being interpreted. Each structure lists its fields at their
// offsets; the static_asserts below each one pin every offset and the size.
#pragma once

#include <cstddef>
#include <cstdint>

#include "migration/RecordFields.h"

namespace kl::migration {

// ---------------------------------------------------------------- log books

// One entry of the old log books of received and of sent items.
struct OldLogRecord {
    Le16 year;                  //   0
    Le16 month;                 //   2
    Le16 day;                   //   4
    Le16 hour;                  //   6
    Le16 minute;                //   8
    Le16 second;                //  10
    Le16 num1;                  //  12
    Le16 num2;                  //  14
    ZText<256> text1;           //  16
    ZText<22> text2;            // 272
    ZText<64> text3;            // 294
    Le16 num3;                  // 358
    Le16 num4;                  // 360
    Le16 num5;                  // 362
    PText<63> text4;            // 364  up to 62 characters
    std::uint8_t bytePairLow;   // 427
    std::uint8_t bytePairHigh;  // 428
    Le32 long1;                 // 429
    Le32 long2;                 // 433
    Le16 state;                 // 437
    ZText<22> text5;            // 439
    ZText<256> text6;           // 461  a second text: makes a second entry
    ZText<64> text7;            // 717
    ZText<74> text8;            // 781
    ZText<64> text9;            // 855
};
static_assert(offsetof(OldLogRecord, year) == 0);
static_assert(offsetof(OldLogRecord, second) == 10);
static_assert(offsetof(OldLogRecord, num1) == 12);
static_assert(offsetof(OldLogRecord, num2) == 14);
static_assert(offsetof(OldLogRecord, text1) == 16);
static_assert(offsetof(OldLogRecord, text2) == 272);
static_assert(offsetof(OldLogRecord, text3) == 294);
static_assert(offsetof(OldLogRecord, num3) == 358);
static_assert(offsetof(OldLogRecord, num5) == 362);
static_assert(offsetof(OldLogRecord, text4) == 364);
static_assert(offsetof(OldLogRecord, bytePairLow) == 427);
static_assert(offsetof(OldLogRecord, bytePairHigh) == 428);
static_assert(offsetof(OldLogRecord, long1) == 429);
static_assert(offsetof(OldLogRecord, long2) == 433);
static_assert(offsetof(OldLogRecord, state) == 437);
static_assert(offsetof(OldLogRecord, text5) == 439);
static_assert(offsetof(OldLogRecord, text6) == 461);
static_assert(offsetof(OldLogRecord, text7) == 717);
static_assert(offsetof(OldLogRecord, text8) == 781);
static_assert(offsetof(OldLogRecord, text9) == 855);
static_assert(sizeof(OldLogRecord) == 919);

// One entry of the log book. An entry made from the second text of an old
// record carries the entry number 0.
struct LogRecord {
    ZText<64> text2;      //   0
    ZText<64> text3;      //  64
    ZText<74> text8;      // 128
    ZText<256> text1;     // 202  or the old record's text6
    ZText<64> text9;      // 458
    Le16 num3;            // 522
    Le16 num4;            // 524
    Le16 num5;            // 526
    Le16 year;            // 528
    Le16 month;           // 530
    Le16 day;             // 532
    Le16 hour;            // 534
    Le16 minute;          // 536
    Le16 second;          // 538
    Le16 num1;            // 540
    Le16 num2;            // 542
    Le16 pairFirst;       // 544
    Le16 pairSecond;      // 546
    Le32 long1;           // 548
    Le32 long2;           // 552
    Le16 state;           // 556  + 16 from the send book, + 32 for a second text
    PText<64> text4;      // 558
    ZText<22> text5;      // 622
    ZText<64> text7;      // 644
    Le32 entryNumber;     // 708  1, 2, 3...; 0 when unnumbered
    Bytes<100> reserved;  // 712  zero
};
static_assert(offsetof(LogRecord, text2) == 0);
static_assert(offsetof(LogRecord, text3) == 64);
static_assert(offsetof(LogRecord, text8) == 128);
static_assert(offsetof(LogRecord, text1) == 202);
static_assert(offsetof(LogRecord, text9) == 458);
static_assert(offsetof(LogRecord, num3) == 522);
static_assert(offsetof(LogRecord, year) == 528);
static_assert(offsetof(LogRecord, second) == 538);
static_assert(offsetof(LogRecord, num1) == 540);
static_assert(offsetof(LogRecord, num2) == 542);
static_assert(offsetof(LogRecord, pairFirst) == 544);
static_assert(offsetof(LogRecord, pairSecond) == 546);
static_assert(offsetof(LogRecord, long1) == 548);
static_assert(offsetof(LogRecord, long2) == 552);
static_assert(offsetof(LogRecord, state) == 556);
static_assert(offsetof(LogRecord, text4) == 558);
static_assert(offsetof(LogRecord, text5) == 622);
static_assert(offsetof(LogRecord, text7) == 644);
static_assert(offsetof(LogRecord, entryNumber) == 708);
static_assert(offsetof(LogRecord, reserved) == 712);
static_assert(sizeof(LogRecord) == 812);

// The first record of the log book.
struct LogHeader {
    Bytes<708> zero1;  //   0
    Le32 entryCount;   // 708  numbered entries in the file
    Le32 marker;       // 712  always 1
    Bytes<96> zero2;   // 716
};
static_assert(offsetof(LogHeader, entryCount) == 708);
static_assert(offsetof(LogHeader, marker) == 712);
static_assert(sizeof(LogHeader) == sizeof(LogRecord));

// ---------------------------------------------------------------- phone books

// One entry of an old phone book.
struct OldPhoneRecord {
    PText<64> text1;      //   0
    PText<25> text2;      //  64
    PText<25> text3;      //  89
    PText<25> text4;      // 114
    PText<64> text5;      // 139
    PText<64> text6;      // 203
    PText<6> text7;       // 267
    std::uint8_t byte1;   // 273
    std::uint8_t byte2;   // 274
    PText<80> picture;    // 275  a picture file name or path
    ZText<258> longText;  // 355
    PText<11> text8;      // 613
    PText<6> text9;       // 624
    PText<64> text10;     // 630
    Le16 num1;            // 694
    Le16 num2;            // 696
};
static_assert(offsetof(OldPhoneRecord, text1) == 0);
static_assert(offsetof(OldPhoneRecord, text2) == 64);
static_assert(offsetof(OldPhoneRecord, text3) == 89);
static_assert(offsetof(OldPhoneRecord, text4) == 114);
static_assert(offsetof(OldPhoneRecord, text5) == 139);
static_assert(offsetof(OldPhoneRecord, text6) == 203);
static_assert(offsetof(OldPhoneRecord, text7) == 267);
static_assert(offsetof(OldPhoneRecord, byte1) == 273);
static_assert(offsetof(OldPhoneRecord, byte2) == 274);
static_assert(offsetof(OldPhoneRecord, picture) == 275);
static_assert(offsetof(OldPhoneRecord, longText) == 355);
static_assert(offsetof(OldPhoneRecord, text8) == 613);
static_assert(offsetof(OldPhoneRecord, text9) == 624);
static_assert(offsetof(OldPhoneRecord, text10) == 630);
static_assert(offsetof(OldPhoneRecord, num1) == 694);
static_assert(offsetof(OldPhoneRecord, num2) == 696);
static_assert(sizeof(OldPhoneRecord) == 698);

// One entry of a phone book.
struct PhoneRecord {
    PText<64> text1;      //    0
    PText<64> text2;      //   64
    PText<64> text3;      //  128
    PText<64> text4;      //  192
    PText<128> text5;     //  256
    PText<128> text6;     //  384
    PText<6> text7;       //  512
    std::uint8_t byte1;   //  518
    std::uint8_t byte2;   //  519
    Bytes<2> zero;        //  520
    PText<256> picture;   //  522
    ZText<258> longText;  //  778
    PText<11> text8;      // 1036
    PText<6> text9;       // 1047
    PText<64> text10;     // 1053
    Le16 num1;            // 1117
    Le16 num2;            // 1119
};
static_assert(offsetof(PhoneRecord, text1) == 0);
static_assert(offsetof(PhoneRecord, text2) == 64);
static_assert(offsetof(PhoneRecord, text3) == 128);
static_assert(offsetof(PhoneRecord, text4) == 192);
static_assert(offsetof(PhoneRecord, text5) == 256);
static_assert(offsetof(PhoneRecord, text6) == 384);
static_assert(offsetof(PhoneRecord, text7) == 512);
static_assert(offsetof(PhoneRecord, byte1) == 518);
static_assert(offsetof(PhoneRecord, byte2) == 519);
static_assert(offsetof(PhoneRecord, zero) == 520);
static_assert(offsetof(PhoneRecord, picture) == 522);
static_assert(offsetof(PhoneRecord, longText) == 778);
static_assert(offsetof(PhoneRecord, text8) == 1036);
static_assert(offsetof(PhoneRecord, text9) == 1047);
static_assert(offsetof(PhoneRecord, text10) == 1053);
static_assert(offsetof(PhoneRecord, num1) == 1117);
static_assert(offsetof(PhoneRecord, num2) == 1119);
static_assert(sizeof(PhoneRecord) == 1121);

// The first record of a phone book: the book's own settings.
struct PhoneHeader {
    Bytes<64> zero1;       //    0
    PText<14> fontName;    //   64  "MS Sans Serif"
    Bytes<51> zero2;       //   78
    Le32 value129;         //  129  8
    Bytes<379> zero3;      //  133
    Le32 value512;         //  512  32
    Bytes<2> zero4;        //  516
    Le32 colour;           //  518  white, 0x00BBGGRR
    PText<256> folder;     //  522  the install folder with a backslash
    Bytes<258> zero5;      //  778
    Bytes<11> values1036;  // 1036  each 100
    Bytes<74> zero6;       // 1047
};
static_assert(offsetof(PhoneHeader, fontName) == 64);
static_assert(offsetof(PhoneHeader, value129) == 129);
static_assert(offsetof(PhoneHeader, value512) == 512);
static_assert(offsetof(PhoneHeader, colour) == 518);
static_assert(offsetof(PhoneHeader, folder) == 522);
static_assert(offsetof(PhoneHeader, values1036) == 1036);
static_assert(sizeof(PhoneHeader) == sizeof(PhoneRecord));

// ---------------------------------------------------------------- service file

struct OldServiceRecord {
    Bytes<36> block;       //  0
    Le16 value36;          // 36
    std::uint8_t value38;  // 38
    std::uint8_t value39;  // 39
    Le32 value40;          // 40
};
static_assert(offsetof(OldServiceRecord, value36) == 36);
static_assert(offsetof(OldServiceRecord, value38) == 38);
static_assert(offsetof(OldServiceRecord, value39) == 39);
static_assert(offsetof(OldServiceRecord, value40) == 40);
static_assert(sizeof(OldServiceRecord) == 44);

struct ServiceRecord {
    OldServiceRecord old;  //  0  unchanged
    Le32 added;            // 44  -1
    Bytes<12> zero;        // 48
};
static_assert(offsetof(ServiceRecord, added) == 44);
static_assert(offsetof(ServiceRecord, zero) == 48);
static_assert(sizeof(ServiceRecord) == 60);

}  // namespace kl::migration
