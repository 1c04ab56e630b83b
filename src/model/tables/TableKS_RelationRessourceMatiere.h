// The subjects of a resource (a teacher, a group, a class, a TD or option
// group, a room): a row gives one subject to one resource, once per
// resource, with the resource's own (personalised) subject for it or none.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/conteneurs/RessourcesEx.h"
#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeRelationRessourceMatiere {
  uint32_t Ident = 0;
  TypeGenreRessource GenreRessource = TypeGenreRessource::Professeur;
  uint32_t NumeroRessource = 0;     // resources
  uint32_t NumeroMatiere = 0;       // subjects
  uint32_t NumeroMatierePerso = 0;  // subjects, 0 for none
};
KS_TYPE_RECORD_DECLAREE(TypeRelationRessourceMatiere)

KS_TABLE_EXTERNE(TypeRelationRessourceMatiere)
class TXiRelationRessourceMatiere_Base : public TXiSchema<TypeRelationRessourceMatiere> {
  KS_TABLE_SCHEMA(TXiRelationRessourceMatiere_Base, TypeRelationRessourceMatiere)
  // The link of that resource to that subject; 0 when none.
  uint32_t NumeroParRessourceEtMatiere(TypeGenreRessource AGenre, uint32_t ARessource, uint32_t AMatiere) {
    return TrouverPremier(IndexGenreRessourceMatiere(), AGenre, ARessource, AMatiere);
  }
  // The links of a subject, by kind then resource.
  TCardinalDynArray IdentsParMatiere(uint32_t AMatiere) { return TrouverNumeros(IndexMatiereGenreRessource(), AMatiere); }
  // The links of a resource.
  TCardinalDynArray IdentsParRessource(uint32_t ARessource) { return TrouverNumeros(IndexRessource(), ARessource); }

  TIndexComparaison<TypeRelationRessourceMatiere>* IndexGenreRessourceMatiere() const { return Index(0); }
  TIndexComparaison<TypeRelationRessourceMatiere>* IndexMatiereGenreRessource() const { return Index(1); }
  TIndexComparaison<TypeRelationRessourceMatiere>* IndexGenreMatiere() const { return Index(2); }
  TIndexComparaison<TypeRelationRessourceMatiere>* IndexMatierePersoGenreRessource() const { return Index(3); }
  TIndexComparaison<TypeRelationRessourceMatiere>* IndexRessource() const { return Index(4); }
};

class TXiRelationRessourceMatiere : public TXiRelationRessourceMatiere_Base {
  KS_TABLE(TXiRelationRessourceMatiere, TXiRelationRessourceMatiere_Base)
  // The subject of each link of the resource, in the order of IdentsParRessource.
  TCardinalDynArray NumerosMatieresDeRessource(uint32_t ARessource);

 protected:
  // Cleared, for a teacher.
  void InitialiserNouveau(TypeRelationRessourceMatiere& ARecord) override {
    ARecord = TypeRelationRessourceMatiere{};
    ARecord.GenreRessource = TypeGenreRessource::Professeur;
  }
};

}  // namespace ks
