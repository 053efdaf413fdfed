// Windows lends large pages only to an account granted the right to lock
// memory, which an administrator would have to give Synthèse: it keeps small pages.
#include "synthese/system/Heap.h"

namespace synthese::heap {

void UseLargePages() {}

}  // namespace synthese::heap
