#include "game/ui/pages/page_terms.h"

#include "kit/localization/loc.h"

std::string PageTerm(std::string_view term) {
  std::string text = Loc::GetText(term);  // warns about a term no table knows
  return text.empty() ? std::string(term) : text;
}
