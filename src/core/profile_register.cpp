#include "core/profile_register.h"

#include <algorithm>
#include <utility>

namespace kerfline {

void TTrapeziumList::AddTrapezium(const TTrapezium& m_trapezium) {
    if (TTrapezium* existing = GetTrapezium(m_trapezium.p_lab)) {
        existing->Copy(m_trapezium);
        return;
    }
    profiles_.push_back(std::make_unique<TTrapezium>(m_trapezium));
}

const TTrapezium* TTrapeziumList::GetTrapezium(std::string_view m_lab) const {
    const auto found = std::find_if(profiles_.begin(), profiles_.end(),
                                    [&](const auto& profile) { return profile->p_lab == m_lab; });
    return found == profiles_.end() ? nullptr : found->get();
}

TTrapezium* TTrapeziumList::GetTrapezium(std::string_view m_lab) {
    return const_cast<TTrapezium*>(std::as_const(*this).GetTrapezium(m_lab));
}

void TTrapeziumList::DeleteTrapezium(std::string_view m_lab) {
    const auto found = std::find_if(profiles_.begin(), profiles_.end(),
                                    [&](const auto& profile) { return profile->p_lab == m_lab; });
    if (found != profiles_.end()) {
        profiles_.erase(found);
    }
}

TTrapeziumList& ProfileRegister() {
    static TTrapeziumList profiles;
    return profiles;
}

} // namespace kerfline
