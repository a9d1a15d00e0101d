#pragma once

// Merges of wide objects, as texts, for every merge of a change into a
// document: what the target holds, the change, and what the target must
// hold afterwards (compact, members in order). Member names are numbered
// so that an order that went wrong shows in the text.

#include <cstddef>
#include <string>
#include <vector>

namespace quarna_test {

struct WideMergeCase {
    std::string name;
    std::string target;
    std::string change;
    std::string expected;
};

// The cases with objects of `width` members: new members appended, existing
// ones changed (named in reverse order), both mixed, a wide object nested in
// a member, and names that occur twice in the target and in the change.
std::vector<WideMergeCase> WideMergeCases(std::size_t width);

// A target of `width` members and a change of `width` members, half of them
// the target's and half new: what a merge's work is counted on.
WideMergeCase WideMixedMerge(std::size_t width);

} // namespace quarna_test
