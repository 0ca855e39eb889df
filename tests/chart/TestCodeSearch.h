#pragma once

#include "components/CodeSearch.h"
#include "db/Connection.h"
#include "suite/components/CodeSearchComponent.h"

#include <memory>
#include <stdexcept>

// The code-search component on the test database, searching at once, for the life of the
// object: the windows' look-up buttons reach it through components::CodeSearch().
class TestCodeSearch
{
public:
    explicit TestCodeSearch(db::Connection& conn)
        : m_component(suite::CreateCodeSearchComponent())
    {
        auto* search = dynamic_cast<components::CodeSearchComponent*>(m_component.get());
        if (!search)
            throw std::logic_error("the code-search component is not one");
        search->SetConnection(conn);
        search->SetSearchMode(true);
        components::SetCodeSearch(search);
    }
    ~TestCodeSearch() { components::SetCodeSearch(nullptr); }
    TestCodeSearch(const TestCodeSearch&) = delete;
    TestCodeSearch& operator=(const TestCodeSearch&) = delete;

private:
    std::unique_ptr<components::SiblingComponent> m_component;
};
