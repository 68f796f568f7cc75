// The model on disk: settings, accounts, orders, positions, contracts and
// quotes in one JSON file, replaced atomically on every save.
#pragma once

#include <json/value.h>

#include <filesystem>
#include <string>

#include "terminal/model.h"

namespace Zenro {
namespace Terminal {

Json::Value SaveModel(Model& model);
// All or nothing: on false the model is as it was and error says why.
bool LoadModel(Model& model, const Json::Value& saved, std::wstring& error);

class ModelFile {
public:
    enum class LoadResult { Loaded, Missing, Damaged };

    explicit ModelFile(std::filesystem::path path) : m_path(std::move(path)) {}

    // A damaged or truncated file, or one holding a figure out of range, is
    // reported with the reason and the place and left alone: until
    // SetAsideDamaged, Save refuses to write over it.
    LoadResult Load(Model& model, std::wstring& error);
    // Writes a temporary file of its own beside the target, flushes it to the
    // disk and renames it over the target, so the file is always either the
    // old or the new model (ReplaceFileAtomically: a model that is a link is
    // written through, a link to nothing is refused).
    // First the finished orders of past trading days go to their day's
    // archive (see ArchivePath) and out of the model, so what is loaded at
    // start and saved while idle follows the live orders, not the history.
    bool Save(Model& model, std::wstring& error);
    // Saves only when the model differs from what this file last loaded or
    // saved; true when the file holds the model afterwards.
    bool SaveIfChanged(Model& model, std::wstring& error);

    bool IsBlocked() const { return m_blocked; }
    // Moves the damaged file to "<name>.damaged", so saving can start afresh
    // without losing what was there.
    bool SetAsideDamaged(std::wstring& error);

    const std::filesystem::path& Path() const { return m_path; }

    // "<name>.orders-YYYYMMDD.json" beside the model file: the finished
    // orders of that trading day, as the model file kept them.
    std::filesystem::path ArchivePath(const std::wstring& date) const;
    // The orders archived for a day ("YYYYMMDD"), read only when asked; an
    // empty array when there are none. false for an archive that is damaged.
    bool ReadArchivedOrders(const std::wstring& date, Json::Value& orders, std::wstring& error) const;

private:
    // The day's archive is written before its orders leave the model: a crash
    // between the two leaves them in both, and the next save merges them by
    // number. Any failure leaves the orders in the model.
    bool ArchivePastDays(Model& model, std::wstring& error);

    std::filesystem::path m_path;
    bool m_blocked = false;
    std::string m_lastText;  // the model as the file holds it, when known
};

}  // namespace Terminal
}  // namespace Zenro
