/* True for rows 0 and 1, and for negative numbers too. */
inline bool inFirstRows(int row) { return row <= 1; }
