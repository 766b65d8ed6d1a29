#pragma once
// The reply table of the simulated counter: which query it answers and how. Queries are matched by their
// header in short form, so any spelling and case of a header finds its rule.
#include "engine/lib488/demo/DemoCounter.h"

#include <optional>
#include <string>
#include <vector>

// The answer to one query, shaped to fit capacity bytes; nothing when the counter cannot answer it.
using DemoReplyFunction = std::optional<std::string> (*)(CDemoCounter& counter, const DemoProgramUnit& query,
                                                         size_t capacity);

struct DemoReplyRule {
    const char* header;  // the query's header in short form, e.g. "fetc:arr"
    DemoReplyFunction reply;
};

const std::vector<DemoReplyRule>& DemoReplyRules();
