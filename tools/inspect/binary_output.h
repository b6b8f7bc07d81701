#pragma once
namespace cantava::inspect {
// Standard output and error pass bytes unchanged (no LF to CR LF on Windows),
// so the JSON reads the same from every build.
void UseBinaryOutput();
}  // namespace cantava::inspect
