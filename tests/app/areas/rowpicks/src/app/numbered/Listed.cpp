// Section 0 has a single row, any other section has three.
int Listed::numberOfRowsInSection(kit::TableView*, int section) { return section == 0 ? 1 : 3; }
