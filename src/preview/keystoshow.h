#pragma once

#include <QStringList>

#include <functional>
#include <optional>

namespace lsp {

class PhoneModel;
class Preview;

// Whether a phone shows something (a picture, an element that a line places).
using PhoneTest = std::function<bool(const PhoneModel &)>;

// The shortest run of keys (by name, as PhoneKeys::Click takes them) that takes the phone
// from where it is to a state in which `shows` holds: empty when it holds already,
// nullopt when no state that the keys reach has it. Each run is tried on a copy of the
// phone, so that `shows` looks at the phone's own compositions; the phone is not touched.
std::optional<QStringList> KeysToShow(const Preview &phone, const PhoneTest &shows);

// Clicks those keys on the phone, each followed by its timer, as the user would; false,
// with nothing clicked, when no state has it. Throws Error as the keys do.
bool ShowOnPhone(Preview &phone, const PhoneTest &shows);

} // namespace lsp
