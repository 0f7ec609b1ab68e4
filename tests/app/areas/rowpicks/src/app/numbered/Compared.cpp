// Row 2 of any section is 90 high, other rows 44.
int Compared::height(const kit::IndexPath& indexPath) const { return indexPath.row == 2 ? 90 : 44; }
