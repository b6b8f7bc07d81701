#pragma once
// The inspector's two reports of one inspection.
#include <string>

#include "inspect/inspection.h"

namespace cantava::inspect {

// Exactly one JSON object, ending in a line end.
std::string JsonReport(const TInspection& inspection);
// Caption, title lines, lyric lines, information lines, stamps and pictures,
// for a person to read.
std::string TextReport(const TInspection& inspection);

}  // namespace cantava::inspect
