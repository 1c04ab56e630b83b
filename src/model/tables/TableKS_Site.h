// The sites of the institution: rooms belong to one, courses may name one,
// and one site is the default that new rooms and course templates get.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeSite {
  uint32_t Ident = 0;
  QString Nom;            // unique
  TColor Couleur = 0;
  Boolean EstParDefaut;   // the default site
};
KS_TYPE_RECORD_DECLAREE(TypeSite)

KS_TABLE_EXTERNE(TypeSite)
class TXiSite_Base : public TXiSchema<TypeSite> {
  KS_TABLE_SCHEMA(TXiSite_Base, TypeSite)
  // The site of that name; 0 when none.
  uint32_t IdentsParNom(const QString& ANom) { return TrouverPremier(IndexNom(), ANom); }
  // The sites whose EstParDefaut is AValeur, in index order.
  TCardinalDynArray IdentsParEstParDefaut(Boolean AValeur) { return TrouverNumeros(IndexEstParDefaut(), AValeur); }

  TIndexComparaison<TypeSite>* IndexNom() const { return Index(0); }
  TIndexComparaison<TypeSite>* IndexEstParDefaut() const { return Index(1); }
};

// What a new row gets its site for (NumeroSiteParDefaut).
enum class TypeSitePour : uint8_t { spAutre = 0, spCours = 1, spSalle = 2 };

class TXiSite : public TXiSite_Base {
  KS_TABLE(TXiSite, TXiSite_Base)
  // The default site cannot be deleted; any other number can be asked for.
  bool ArticleSupprimable(uint32_t ANumero) override;
  // The site of that name; 0 when none.
  uint32_t NumeroParNom(const QString& ANom) { return IdentsParNom(ANom); }
  // The name; empty when the site does not exist (the label getter).
  QString Nom(uint32_t ANumero) const { return ChampDe(ANumero, &TypeSite::Nom); }
  // EstParDefaut; false when the site does not exist.
  bool EstSiteParDefaut(uint32_t ANumero) const;
  // The site a new row gets: none for a course; otherwise the first default
  // site of the index EstParDefaut, 0 when none.
  uint32_t NumeroSiteParDefaut(TypeSitePour APour);

 protected:
  // Nom empty, Couleur clBtnFace, EstParDefaut False.
  void InitialiserNouveau(TypeSite& ARecord) override;
};

}  // namespace ks
