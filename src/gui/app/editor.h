#pragma once

namespace nolk {

// Loads the editor windows and shows the first one. Returns false when there
// is nothing to show and the program must end.
bool ApriEditor();

}  // namespace nolk
