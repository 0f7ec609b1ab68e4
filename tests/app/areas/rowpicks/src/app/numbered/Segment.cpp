// Calls show() only when segment 1 is selected, otherwise returns early.
void Segment::changed(kit::SegmentedControl* control) {
    if (control->selectedSegmentIndex() != 1) return;
    show();
}
