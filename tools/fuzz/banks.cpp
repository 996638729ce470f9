// Any text, as a word bank that may pull in the shipped ones, or itself.

#include <algorithm>

#include "backends/desktop/files.h"
#include "runtime/text.h"
#include "tools/driver/device_log.h"
#include "tools/fuzz/target.h"
#include "words/word_bank.h"

namespace brivomar {
namespace {

// Serves the input as one bank and everything else from the share folder, so that the input can
// pull in real banks.
class FuzzedAssets : public FileAssets {
public:
    explicit FuzzedAssets(std::string_view bank) : FileAssets(findShareDir()), bank(bank) {}

    std::optional<std::string> read(const std::string& path) override {
        return path == "wordbanks/fuzzed.txt" ? std::string(bank) : FileAssets::read(path);
    }

private:
    // Not a copy: the input must outlive this object.
    std::string_view bank;
};

bool isCapitals(const std::string& form) {
    return !form.empty() && std::all_of(form.begin(), form.end(), isLetter) &&
           upperCase(form) == form;
}

}  // namespace

void fuzz(std::string_view input) {
    FuzzedAssets assets(input);
    DeviceLog log;
    // The input's length picks how many wrong forms each row must have: 7 bytes ask for 1, 9 bytes
    // for none.
    const BankFile file{.name = "fuzzed.txt", .wrongForms = input.size() % 3, .rows = 2};
    const std::optional<WordBank> bank = loadBank(assets, log, file);
    // A refusal must leave a trace, and a bank that loads must leave none.
    require(bank.has_value() == log.traces.empty());
    if (!bank) return;
    require(bank->size() >= file.rows);
    for (const WordRow& row : *bank) {
        require(isCapitals(row.right) && row.right.size() >= 4 && row.right.size() <= 14);
        require(row.wrong.size() >= file.wrongForms);
        for (const std::string& wrong : row.wrong) require(isCapitals(wrong) && wrong != row.right);
    }
}

}  // namespace brivomar
