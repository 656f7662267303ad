// Keyword lines of rqs.cfg: the keyword table with its edition masks, and what the few
// keywords that do something do (ALIAS, ENDMASTER, RQSDIR, REFERENCEDIR, the storing
// keywords).
#pragma once

#include <string_view>

namespace ardvex::rqs {

// Handles one keyword line (expanded, leading blanks removed, starting with a letter) of
// file_name. An unknown keyword or an unsupported one is warned about and ignored; a
// directory that RQSDIR or REFERENCEDIR names and that does not exist ends the run.
struct RqsState;

void keyword_line(RqsState& rqs, std::string_view line, std::string_view file_name);

}  // namespace ardvex::rqs
