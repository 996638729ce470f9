#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brivomar {

using FormFields = std::vector<std::pair<std::string, std::string>>;

/// The fields in their order, as a web form sends them.
std::string encodeForm(const FormFields& fields);

/// The form-encoded variables of a reply. Whatever came in, every value is well-formed UTF-8.
class Variables {
public:
    /// Nothing when `body` is not name=value pairs joined by "&". A broken percent escape is kept
    /// as it stands.
    static std::optional<Variables> decode(std::string_view body);

    std::optional<std::string> get(const std::string& name) const;

    /// The rows of a list reply, each as the values of `columns` (row 2 of "nick" is "nick2"), with
    /// "" for one that is missing. They end at the count `cant`, at `most`, or at the first row
    /// that the reply lacks altogether.
    std::vector<std::vector<std::string>> rows(const std::vector<std::string_view>& columns,
                                               int most) const;

private:
    std::map<std::string, std::string> values;
};

}  // namespace brivomar
