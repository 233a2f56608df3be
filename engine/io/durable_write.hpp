#pragma once
// Tells the platform that a file in the data folder now holds something that must survive. On a
// desktop the write itself was flushed and there is nothing more to do; in a browser the data folder
// lives in memory over the page's persistent storage, which copies the folder out after each such
// write (batched, one copy at a time), so a tab closed afterwards loses nothing.
namespace engine {

void NoteDurableWrite();

}  // namespace engine
