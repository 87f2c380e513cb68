#pragma once
// The country table of "text/countries.txt", the folding that makes names
// match whatever their accents and case, and the chooser's rows.
#include <map>
#include <string>
#include <string_view>

#include "app/screens/music_list.h"

namespace r6m {

// code -> display name. Lines are "code TAB unused TAB name"; a line with
// fewer than two TABs is skipped, a later line of the same code wins.
std::map<int, std::u32string> ParseCountries(std::string_view text);

// Accented Latin letters of the table to their base letter, then A..Z to
// lower case; every other character stays.
std::u32string FoldName(const std::u32string& name);

// Fills and opens the list as the country chooser: the countries whose
// folded name holds the folded search (all of them for an empty one, then
// led by the "by language" row of code 0), sorted by folded name, the row of
// `country` selected and scrolled to.
void FillCountryList(const std::map<int, std::u32string>& countries, const std::u32string& search,
                     int country, r6m::MusicListView& list);

}  // namespace r6m
