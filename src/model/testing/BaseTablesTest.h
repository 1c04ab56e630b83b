// A base for the tests of planning tables: the test says which tables it
// makes (in table order) and which kind enumerations designate which tables;
// the base is built the way every base is (NouvelleBaseXi), so references are
// declared once every table exists.
#pragma once

#include <functional>
#include <memory>

#include "database/base/BaseXi.h"
#include "database/xi/XiClientServeur.h"

namespace ks::test {

class TBaseTablesTest : public TBaseXi {
  KS_CLASSE(TBaseTablesTest, TBaseXi)
 public:
  using TEtape = std::function<void(TBaseTablesTest&)>;
  explicit TBaseTablesTest(TEtape ATables, TEtape AGenres = nullptr)
      : TBaseXi(0), FTables(std::move(ATables)), FGenres(std::move(AGenres)) {}

  // The table of class T; nil when the base has none.
  template <class T>
  T* Table() const {
    return GetTableDeClasse<T>();
  }

 protected:
  void CreerTables() override { FTables(*this); }
  void AssocierGenresEtTables() override {
    if (FGenres) FGenres(*this);
  }

 private:
  TEtape FTables;
  TEtape FGenres;
};

// Builds a base whose tables are made by ATables.
inline std::unique_ptr<TBaseTablesTest> NouvelleBaseTablesTest(TBaseTablesTest::TEtape ATables,
                                                               TBaseTablesTest::TEtape AGenres = nullptr) {
  return NouvelleBaseXi<TBaseTablesTest>(std::move(ATables), std::move(AGenres));
}

}  // namespace ks::test
