// The shipped SQL files are compiled into this library as Qt resources.
namespace jxc { int shippedAnchor = 0; }
