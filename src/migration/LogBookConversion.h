// Conversion of the old log books of received and of sent items into the
// one log book of this version, merged by time.
#pragma once

#include <cstdint>
#include <string_view>

#include "migration/Conversion.h"
#include "migration/RecordLayouts.h"
#include "migration/RecordStream.h"

namespace kl::migration {

// Offers to convert PrevPath\service\receive.klg and send.klg of an earlier
// version 4 into InstallDir\service\logbook.klg and does so when the user
// agrees. Returns the number of numbered entries written (the installer's
// ReportRecords): 0 when nothing was converted or the conversion failed. A
// failure is reported to the user and never escapes: the partly written
// log book and any InstallDir\service\journal.klg are removed, the old books
// stay untouched.
std::int32_t ConvertLogBooks(const ConversionContext& context, std::string_view prevVersion, std::string_view prevPath,
                             std::string_view installDir);

// Appends to `logBook` the entry made from `old` and returns it for the
// caller to number; `fromSendBook` adds 16 to the state. An old record with
// a second text yields two adjacent entries: the first as it stands, left
// unnumbered, then the entry of the second text (32 more in the state),
// which is the one returned.
LogRecord& ConvertLogRecord(const OldLogRecord& old, bool fromSendBook, RecordWriter<LogRecord>& logBook);

}  // namespace kl::migration
