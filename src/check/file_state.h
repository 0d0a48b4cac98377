// What check asks of a name beyond the file layer: the number it starts
// with, and the name findings give it.
#ifndef ROVIVAR_CHECK_FILE_STATE_H_
#define ROVIVAR_CHECK_FILE_STATE_H_

#include <string>

namespace rovivar {

// The number a name such as "12.bmp" starts with, written as the album
// writes numbers (no leading zeros), or -1.
int LeadingNumber(const std::string& name);

// `name` without the zeros that lead its number ("007.bmp" gives
// "7.bmp"); as it is when none lead.
std::string WithoutLeadingZeros(const std::string& name);

// `path` below the album's folder as findings name it ("Files/5.bmp"), or
// as it is when it lies elsewhere.
std::string InAlbum(const std::string& album, const std::string& path);

}  // namespace rovivar

#endif  // ROVIVAR_CHECK_FILE_STATE_H_
