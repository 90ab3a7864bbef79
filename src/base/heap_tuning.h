#pragma once
// A document is loaded, saved and handed to the report library again and
// again, each time as tens of thousands of small records and a block of
// megabytes. With glibc's defaults every such round gives its memory back to
// the system and faults it in afresh, page by page, which costs more than the
// work itself on large documents. The programs keep freed memory for reuse
// instead; the peak stays what one round needs. The figures are in
// storage/tuning.h.
namespace heap_tuning {
// Call once at the start of a program, before anything large is allocated.
void KeepFreedMemory();
}  // namespace heap_tuning
