// Which students belong to which class, TD group or option group, and over
// which period. A link's period runs from DateEntree to DateSortie, both
// included, a bound of 0 being open; GenreRessource copies the genre of the
// resource, so that the links of one kind are found by index.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeRelationRessourceEleve {
  uint32_t Ident = 0;
  TypeGenreRessource GenreRessource = TypeGenreRessource::Professeur;
  uint32_t NumeroRessource = 0;
  uint32_t NumeroEleve = 0;
  TDateTime DateEntree = 0;  // 0: no start
  TDateTime DateSortie = 0;  // 0: no end
};
KS_TYPE_RECORD_DECLAREE(TypeRelationRessourceEleve)

KS_TABLE_EXTERNE(TypeRelationRessourceEleve)
class TXiRelationRessourceEleve_Base : public TXiSchema<TypeRelationRessourceEleve> {
  KS_TABLE_SCHEMA(TXiRelationRessourceEleve_Base, TypeRelationRessourceEleve)
  // The links of a student, by resource.
  TCardinalDynArray IdentsParEleve(uint32_t AEleve) { return TrouverNumeros(IndexEleveRessource(), AEleve); }
  // The links of a resource.
  TCardinalDynArray IdentsParRessource(uint32_t ARessource) { return TrouverNumeros(IndexRessource(), ARessource); }

  TIndexComparaison<TypeRelationRessourceEleve>* IndexGenreRessourceEleve() const { return Index(0); }
  TIndexComparaison<TypeRelationRessourceEleve>* IndexEleveGenreRessource() const { return Index(1); }
  TIndexComparaison<TypeRelationRessourceEleve>* IndexEleveRessource() const { return Index(2); }
  TIndexComparaison<TypeRelationRessourceEleve>* IndexGenreEleve() const { return Index(3); }
  TIndexComparaison<TypeRelationRessourceEleve>* IndexRessource() const { return Index(4); }
};

class TXiRelationRessourceEleve : public TXiRelationRessourceEleve_Base {
  KS_TABLE(TXiRelationRessourceEleve, TXiRelationRessourceEleve_Base)
  // A link from AEntree to ASortie meets the period from ADebut to AFin (0:
  // open bound): both starts open; or ADebut in the link's period; or the
  // link does not end before ADebut and does not start after AFin.
  static bool PeriodesSeRencontrent(TDateTime AEntree, TDateTime ASortie, TDateTime ADebut, TDateTime AFin);

  // The links between the student and the resource (index order).
  TCardinalDynArray IdentsParEleveEtRessource(uint32_t AEleve, uint32_t ARessource) {
    return TrouverNumeros(IndexEleveRessource(), AEleve, ARessource);
  }
  // The students of the resource, sorted without duplicates.
  TCardinalDynArray NumerosElevesDeRessource(uint32_t ARessource);
  // The resources of the student's links, each once, in the order of the links.
  TCardinalDynArray NumerosRessourcesDeEleve(uint32_t AEleve);
  // The same, for links whose GenreRessource is in AGenres.
  TCardinalDynArray RessourcesDeEleveParGenres(uint32_t AEleve, const TypeGenresRessources& AGenres);
  // The classes, TD groups, option groups of the student, sorted.
  void ClassesDeLEleve(uint32_t AEleve, TypeEnsembleCardinal& AResultat) {
    RessourcesDeEleveDuGenre(AEleve, TypeGenreRessource::Classe, AResultat);
  }
  void TDDeLEleve(uint32_t AEleve, TypeEnsembleCardinal& AResultat) {
    RessourcesDeEleveDuGenre(AEleve, TypeGenreRessource::TD, AResultat);
  }
  void OptionsDeLEleve(uint32_t AEleve, TypeEnsembleCardinal& AResultat) {
    RessourcesDeEleveDuGenre(AEleve, TypeGenreRessource::Option, AResultat);
  }
  // The latest DateEntree of their links, 0 when none or all are 0;
  // AExiste: a link exists.
  TDateTime DateEntreeMaxParEleveEtRessource(uint32_t AEleve, uint32_t ARessource, bool& AExiste);
  // The latest DateSortie of their links, 0 when none.
  TDateTime DateSortieMaxParEleveEtRessource(uint32_t AEleve, uint32_t ARessource);
  // The first of their links (index order) whose period holds ADate; 0 when none.
  uint32_t NumeroParEleveRessourceEtDate(uint32_t AEleve, uint32_t ARessource, TDateTime ADate);
  // Of their links starting after ADate, the one starting first (the first
  // found on a tie); 0 when none.
  uint32_t NumeroSuivantParEleveRessourceEtDate(uint32_t AEleve, uint32_t ARessource, TDateTime ADate);
  // Their links whose period meets ADebut..AFin, sorted.
  TCardinalDynArray IdentsParEleveRessourceSurPeriode(uint32_t AEleve, uint32_t ARessource, TDateTime ADebut,
                                                      TDateTime AFin);
  // The resources of the student's links whose period meets ADebut..AFin,
  // sorted without duplicates.
  TCardinalDynArray RessourcesDeEleveSurPeriode(uint32_t AEleve, TDateTime ADebut, TDateTime AFin);

 protected:
  // GenreRessource Classe.
  void InitialiserNouveau(TypeRelationRessourceEleve& ARecord) override;

 private:
  // The resources of genre AGenre of the student (index 2 from (student, genre)).
  void RessourcesDeEleveDuGenre(uint32_t AEleve, TypeGenreRessource AGenre, TypeEnsembleCardinal& AResultat);
};

}  // namespace ks
