/*
 * Passes an empty box itself and leaves other text to BusAddressFromText, whose failure means
 * Invalid.
 */
#include "ui/main_window/address_validator.h"

#include "protocol/address.h"

namespace ornak {

QValidator::State AddressValidator::validate(QString& input, int& /*position*/) const {
    if (input.isEmpty() || BusAddressFromText(input.toStdString())) {
        return Acceptable;
    }
    return Invalid;
}

}  // namespace ornak
