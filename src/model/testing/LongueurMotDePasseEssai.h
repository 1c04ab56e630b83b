#pragma once

// The publication's password length setting ("LongueurMotDePasse", a
// cardinal under a category of the tree) written into a test base.

#include <QString>
#include <cstdint>

#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/testing/BaseKSTest.h"

namespace ks::test {

inline void DefinirLongueurMotDePasse(TXiPublicationSurInternet* AArbre, uint32_t AValeur) {
  const uint32_t espace = TBaseKSTest::Creer(
      AArbre, TypePublicationSurInternet{
                  .IdentPere = 0, .Nom = QStringLiteral("Espace"), .TypeVariable = TypeHttpVariable::TypeHttpCategorie});
  TBaseKSTest::Creer(AArbre, TypePublicationSurInternet{.IdentPere = AArbre->IdentDepuisNumero(espace),
                                                        .Nom = QStringLiteral("LongueurMotDePasse"),
                                                        .TypeVariable = TypeHttpVariable::TypeHttpCardinal,
                                                        .Valeur = QString::number(AValeur)});
}

}  // namespace ks::test
