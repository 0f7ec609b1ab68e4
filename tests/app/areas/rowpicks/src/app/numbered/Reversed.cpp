// True for any index path in section 0, whatever its row.
bool Reversed::first(const kit::IndexPath& ip) const { return 0 == ip.section; }
