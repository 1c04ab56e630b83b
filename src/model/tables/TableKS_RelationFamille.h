// The links that class an element of one kind in a sub-family of a family.
// The element is a reference by kind: GenreFamille chooses its table through
// the base's map for TypeGenreFamilles.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/GenreFamilles.h"
#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeRelationFamille {
  uint32_t Ident = 0;
  uint32_t NumeroElement = 0;  // in the table of GenreFamille
  TypeGenreFamilles GenreFamille = TypeGenreFamilles::GF_Matieres;
  uint32_t NumeroFamille = 0;      // families
  uint32_t NumeroSousFamille = 0;  // sub-families
};
KS_TYPE_RECORD_DECLAREE(TypeRelationFamille)

KS_TABLE_EXTERNE(TypeRelationFamille)
class TXiRelationFamille_Base : public TXiSchema<TypeRelationFamille> {
  KS_TABLE_SCHEMA(TXiRelationFamille_Base, TypeRelationFamille)
  // The links of the element of that kind.
  TCardinalDynArray IdentsParElementEtGenre(uint32_t AElement, TypeGenreFamilles AGenre) {
    return TrouverNumeros(IndexElementGenre(), AElement, AGenre);
  }
  // The links of the family, by sub-family.
  TCardinalDynArray IdentsParFamille(uint32_t AFamille) { return TrouverNumeros(IndexFamilleSousFamille(), AFamille); }
  TCardinalDynArray IdentsParSousFamille(uint32_t ASousFamille) {
    return TrouverNumeros(IndexSousFamille(), ASousFamille);
  }
  // The links of the family for elements of that kind, by element.
  TCardinalDynArray IdentsParFamilleEtGenre(uint32_t AFamille, TypeGenreFamilles AGenre) {
    return TrouverNumeros(IndexFamilleGenreElement(), AFamille, AGenre);
  }
  TCardinalDynArray IdentsParFamilleElementEtGenre(uint32_t AFamille, uint32_t AElement, TypeGenreFamilles AGenre) {
    return TrouverNumeros(IndexFamilleGenreElement(), AFamille, AGenre, AElement);
  }
  // The sub-families the element of that kind is classed in, each once, in
  // the order of their first link.
  TCardinalDynArray NumerosSousFamillesDeElement(uint32_t AElement, TypeGenreFamilles AGenre) {
    return SousFamillesSansDoublon(IdentsParElementEtGenre(AElement, AGenre));
  }
  // The same, within the family.
  TCardinalDynArray NumerosSousFamillesDeFamilleEtElement(uint32_t AFamille, uint32_t AElement,
                                                          TypeGenreFamilles AGenre) {
    return SousFamillesSansDoublon(IdentsParFamilleElementEtGenre(AFamille, AElement, AGenre));
  }

  TIndexComparaison<TypeRelationFamille>* IndexElementFamilleGenreSousFamille() const { return Index(0); }
  TIndexComparaison<TypeRelationFamille>* IndexFamilleGenreSousFamille() const { return Index(1); }
  TIndexComparaison<TypeRelationFamille>* IndexFamilleGenreElement() const { return Index(2); }
  TIndexComparaison<TypeRelationFamille>* IndexFamilleSousFamille() const { return Index(3); }
  TIndexComparaison<TypeRelationFamille>* IndexElementGenre() const { return Index(4); }
  TIndexComparaison<TypeRelationFamille>* IndexSousFamille() const { return Index(5); }

 private:
  TCardinalDynArray SousFamillesSansDoublon(const TCardinalDynArray& ALiens) const;
};

class TXiRelationFamille : public TXiRelationFamille_Base {
  KS_TABLE(TXiRelationFamille, TXiRelationFamille_Base)
};

}  // namespace ks
