#pragma once

#include "core/part_edge.h"
#include "files/settings/edge_type_file.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kerfline {

// The edge types in order of creation. A record never changes once made; parts share it with the
// list, so a result keeps the edge types its job read however the list is rebuilt since.
class TPartEdgeList {
public:
    // Appends a type with these texts; the numbers are derived now, with the measure converter's
    // decimals, through the fraction rule. An amount that is not a number counts as 0 (a damaged
    // file must not stop the program; the text stays as it was so the user sees it).
    void AddEdgeType(std::string_view sEdgeLabel, std::string_view sGT, std::string_view sGB,
                     std::string_view sGL, std::string_view sGR, std::string_view sBT,
                     std::string_view sBB, std::string_view sBL, std::string_view sBR);
    void AddEdgeType(const EdgeTypeTexts& texts);
    // Nothing happens for an index outside the list.
    void DeleteEdgeType(size_t index);
    void RemoveAll();

    // Appends the types of an edge file (the list is not cleared first).
    void ReadEdgesFile(const std::filesystem::path& sFileName);
    // Returns an empty text or the reason the file could not be written (it is then unchanged).
    std::string WriteEdgesFile(const std::filesystem::path& sFileName) const;

    // The first record whose label equals the text exactly (case counts); null when none does.
    std::shared_ptr<const TPartEdge> SeekPartEdges(std::string_view sSeekLabel) const;
    // Its index; 0 (the first type) when none matches.
    size_t SeekPartEdgesIndex(std::string_view sSeekLabel) const;

    size_t size() const { return edges_.size(); }
    bool empty() const { return edges_.empty(); }
    const TPartEdge& operator[](size_t index) const { return *edges_[index]; }

    // The labels in list order: the items of the parts list's edge-type picker.
    std::vector<std::string> Labels() const;
    std::vector<EdgeTypeTexts> Texts() const;

private:
    std::vector<std::shared_ptr<const TPartEdge>> edges_;
};

// The program's edge types.
TPartEdgeList& PartEdges();

// The record with the label's texts; the numbers as AddEdgeType derives them.
TPartEdge MakePartEdge(const EdgeTypeTexts& texts);
EdgeTypeTexts PartEdgeTexts(const TPartEdge& edge);

} // namespace kerfline
