// Feeds arbitrary text to the table reader and fills a shop cache from what it read.
//
// Seeds are the committed tables; run with scripts/fuzz-table-reader.sh, or by hand:
//   mkdir -p /tmp/table-corpus && cp assets/refdata/*.txt /tmp/table-corpus/
//   <build>/fuzz_table_reader -max_total_time=60 /tmp/table-corpus
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "game/data/D2TableMgr.h"
#include "game/data/RefBase.h"
#include "game/data/RefShop.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEchoToStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const RawTable table = D2TableMgr::LoadTableByText("shop", text, 2, 3);

  OrderedMap<int32_t, RefShop> cache;
  D2TableMgr::LoadByTable(cache, table);

  // What the reader promises whatever the text: no more records than rows, the row being read
  // is released, and every record's line lies within the rows it was read from.
  if (cache.size() > table.size()) std::abort();
  if (RefBase::lineValue != nullptr) std::abort();
  for (const auto& [key, record] : cache) {
    if (record.line < 3 || record.line >= 3 + static_cast<int>(table.size())) std::abort();
  }
  return 0;
}
