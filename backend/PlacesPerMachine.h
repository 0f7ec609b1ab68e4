#pragma once
// How many device requests a server lets work at once on the processors it may run on. Past the writer, a
// request spends its place mostly streaming its download, so with more processors the line at the store's one
// writer can run dry unless the places grow with them; bounded above, because each place may hold a large download's buffers.
namespace backend {

// Eight per processor this process may run on, from 32 up to 64.
int requestPlacesForThisMachine();
// The processors this process may run on (its affinity), at least one.
int processorsThisProcessMayUse();

}  // namespace backend
