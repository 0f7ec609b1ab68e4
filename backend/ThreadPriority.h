#pragma once
// A thread that every request waits for in turn (the front that reads their heads, a store's writer) runs ahead of
// the request threads that crowd the processors, where the system allows it: otherwise a thousand devices at once
// leave it a small share of the processors while they wait for it. Without the right to, it runs as any other.
namespace backend {

void raiseThisThreadsPriority();
// A new thread takes the priority of the thread that started it: one that a raised thread starts (a request thread
// the front starts) goes back to the process's own.
void runThisThreadAtTheProcesssPriority();

}  // namespace backend
