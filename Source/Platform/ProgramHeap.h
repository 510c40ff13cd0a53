#pragma once
// The heap as the program starts. The start builds the main window, its menus, the navigator and
// the first screen, and the tables behind them, and paints them into a new window image: many
// megabytes of allocations, each new page of which the system maps on its first touch. Where that
// is dear (a virtual machine takes tens of microseconds a page), it is most of what the start costs
// beyond a bare window. So the program, before its own static initialisers, grows the heap by the
// pad below at once and asks the system to back that part with large pages (transparent huge pages,
// where the system offers them on request), the small pages below the first large page mapped in
// one call: a few page faults in place of thousands. Large pages are backed only where touched, so
// the memory held a little earlier is a megabyte or two; where the system has no large pages it
// only grows the heap. What later operations free stays in the heap for the next (up to the trim
// threshold below), not given back and faulted in again page by page. StartupBench's pair:1 starts
// the program both ways (docs/performance.md).

// Once, before the program's static initialisers (main.cpp), or first thing in the main() of a
// benchmark. With QIVO_SYSTEM_HEAP set in the environment it does nothing: the allocator as the
// system sets it up (kept for the benchmarks that measure both).
void PrepareProgramHeap();

// The bytes the heap grows by at once (and keeps free at its top): room for the start's
// allocations and the first window image.
inline constexpr long kProgramHeapPad = 16L << 20;
// The largest block taken from the heap (larger ones are mapped on their own), and the free top
// the heap keeps before it is trimmed.
inline constexpr int kProgramMmapThreshold = 32 << 20;
inline constexpr int kProgramTrimThreshold = 64 << 20;
