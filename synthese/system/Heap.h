#pragma once

// How the process's memory is laid out, before a run.
namespace synthese::heap {

// Puts what the run allocates on the run's thread on large pages (2 MiB) where
// the system allows it. A run touches a hundred megabytes of fresh memory, and
// on some virtual machines each small page costs a fault of 12 µs or more when
// first touched: some 25,000 faults at 40,000 computers, a tenth of a run.
// Best effort: where the system or the allocator does not lend itself, nothing
// changes. Call it once, early, before any other thread starts.
void UseLargePages();

}  // namespace synthese::heap
