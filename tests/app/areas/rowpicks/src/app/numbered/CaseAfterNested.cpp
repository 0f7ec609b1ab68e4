// A case on a row that follows a nested switch on a code still belongs to the switch on the row.
void CaseAfterNested::didSelect(const kit::IndexPath& ip) {
    switch (ip.section) {
        case Section::Header: {
            switch (codigo_) {
                case 4:
                    break;
            }
            break;
        }
        case 1:
            open();
            break;
    }
}
