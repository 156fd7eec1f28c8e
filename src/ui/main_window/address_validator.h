#pragma once
// What the new-address box lets one type: the digits of a bus address from 0 to 255, by the
// same rule that "Change", the command line and a write of a file's address apply.

#include <QValidator>

namespace ornak {

class AddressValidator : public QValidator {
public:
    using QValidator::QValidator;

    // Acceptable for an empty box (the user is about to type) and for a bus address; every
    // other text is refused as it is typed. Each prefix of an address is an address itself,
    // so no text is ever merely on its way.
    State validate(QString& input, int& position) const override;
};

}  // namespace ornak
