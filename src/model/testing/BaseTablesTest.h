// A base for the tests (and benchmarks) of planning tables: the test says which tables it
// makes (in table order) and which kind enumerations designate which tables;
// the base is built the way every base is (NouvelleBaseXi), so references are
// declared once every table exists.
#pragma once

#include <functional>
#include <memory>

#include "database/base/BaseXi.h"
#include "database/xi/XiClientServeur.h"
#include "model/tables/SchemaTable.h"

// A table of rows Type_ declaring nothing, of class Classe_ (a stand-in for a
// table that other tables point at, named as the real one is).
#define KS_TABLE_SCHEMA_VIDE(Classe_, Type_)                                  \
  class Classe_ : public ::ks::TXiSchema<Type_> {                             \
    KS_CLASSE(Classe_, ::ks::TXiSchema<Type_>)                                \
   public:                                                                    \
    static const ::ks::TSchemaTable& Schema() {                               \
      static const ::ks::TSchemaTable schema{.Classe = QStringLiteral(#Classe_)}; \
      return schema;                                                          \
    }                                                                         \
    explicit Classe_(::ks::TBaseXi* ABase) : TXiSchema(ABase, Schema()) {}    \
  };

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
