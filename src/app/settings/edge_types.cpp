#include "app/settings/edge_types.h"

#include "core/measure.h"

namespace kerfline {

namespace {

int32_t AmountOf(const std::string& text) {
    try {
        return MeasureTextToInt(text);
    } catch (const ConversionError&) {
        return 0;
    }
}

} // namespace

TPartEdge MakePartEdge(const EdgeTypeTexts& texts) {
    TPartEdge edge;
    edge.sEdgeLabel = texts.label;
    edge.sGT = texts.gt;
    edge.sGB = texts.gb;
    edge.sGL = texts.gl;
    edge.sGR = texts.gr;
    edge.sBT = texts.bt;
    edge.sBB = texts.bb;
    edge.sBL = texts.bl;
    edge.sBR = texts.br;
    edge.nGT = AmountOf(edge.sGT);
    edge.nGB = AmountOf(edge.sGB);
    edge.nGL = AmountOf(edge.sGL);
    edge.nGR = AmountOf(edge.sGR);
    edge.nBT = AmountOf(edge.sBT);
    edge.nBB = AmountOf(edge.sBB);
    edge.nBL = AmountOf(edge.sBL);
    edge.nBR = AmountOf(edge.sBR);
    return edge;
}

EdgeTypeTexts PartEdgeTexts(const TPartEdge& edge) {
    return {edge.sEdgeLabel, edge.sGT, edge.sGB, edge.sGL, edge.sGR,
            edge.sBT,        edge.sBB, edge.sBL, edge.sBR};
}

void TPartEdgeList::AddEdgeType(std::string_view sEdgeLabel, std::string_view sGT,
                                std::string_view sGB, std::string_view sGL, std::string_view sGR,
                                std::string_view sBT, std::string_view sBB, std::string_view sBL,
                                std::string_view sBR) {
    AddEdgeType(EdgeTypeTexts{std::string(sEdgeLabel), std::string(sGT), std::string(sGB),
                              std::string(sGL), std::string(sGR), std::string(sBT),
                              std::string(sBB), std::string(sBL), std::string(sBR)});
}

void TPartEdgeList::AddEdgeType(const EdgeTypeTexts& texts) {
    edges_.push_back(std::make_shared<const TPartEdge>(MakePartEdge(texts)));
}

void TPartEdgeList::DeleteEdgeType(size_t index) {
    if (index < edges_.size()) {
        edges_.erase(edges_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void TPartEdgeList::RemoveAll() {
    edges_.clear();
}

void TPartEdgeList::ReadEdgesFile(const std::filesystem::path& sFileName) {
    for (const EdgeTypeTexts& texts : ReadEdgeTypeFile(sFileName)) {
        AddEdgeType(texts);
    }
}

std::string TPartEdgeList::WriteEdgesFile(const std::filesystem::path& sFileName) const {
    const std::vector<EdgeTypeTexts> texts = Texts();
    return WriteEdgeTypeFile(sFileName, texts);
}

std::shared_ptr<const TPartEdge> TPartEdgeList::SeekPartEdges(std::string_view sSeekLabel) const {
    for (const auto& edge : edges_) {
        if (edge->sEdgeLabel == sSeekLabel) {
            return edge;
        }
    }
    return nullptr;
}

size_t TPartEdgeList::SeekPartEdgesIndex(std::string_view sSeekLabel) const {
    for (size_t i = 0; i < edges_.size(); ++i) {
        if (edges_[i]->sEdgeLabel == sSeekLabel) {
            return i;
        }
    }
    return 0;
}

std::vector<std::string> TPartEdgeList::Labels() const {
    std::vector<std::string> labels;
    labels.reserve(edges_.size());
    for (const auto& edge : edges_) {
        labels.push_back(edge->sEdgeLabel);
    }
    return labels;
}

std::vector<EdgeTypeTexts> TPartEdgeList::Texts() const {
    std::vector<EdgeTypeTexts> texts;
    texts.reserve(edges_.size());
    for (const auto& edge : edges_) {
        texts.push_back(PartEdgeTexts(*edge));
    }
    return texts;
}

TPartEdgeList& PartEdges() {
    static TPartEdgeList list;
    return list;
}

} // namespace kerfline
