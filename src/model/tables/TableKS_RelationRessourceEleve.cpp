/*
 * Describes the table of students' stays in resources and answers questions about them: who is in
 * a resource, which resources a student has, and which stay covers, follows or meets a date or
 * period. A stay runs from DateEntree to DateSortie, both included, and 0 leaves that side open.
 * The searches by date take the rows of one student and resource from an index, then compare dates
 * row by row, since no index holds them.
 */
#include "model/tables/TableKS_RelationRessourceEleve.h"

#include <algorithm>

#include "model/tables/TableKS_Ressource.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeRelationRessourceEleve, Ident, GenreRessource, NumeroRessource, NumeroEleve, DateEntree, DateSortie)

const TSchemaTable& TXiRelationRessourceEleve_Base::Schema() {
  // No index is unique: a student may leave a resource and come back, with one row per stay. Code
  // that wants a single row for a student and a resource must therefore choose by date.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationRessourceEleve"),
      .Index = {IndexNonUnique({"GenreRessource", "NumeroRessource", "NumeroEleve"}),
                IndexNonUnique({"NumeroEleve", "GenreRessource", "NumeroRessource"}),
                IndexNonUnique({"NumeroEleve", "NumeroRessource"}), IndexNonUnique({"GenreRessource", "NumeroEleve"}),
                IndexNonUnique({"NumeroRessource"})},
      .References = {Reference("NumeroEleve", "TXiEleve", ZeroRefuse),
                     Reference("NumeroRessource", "TXiRessource", ZeroRefuse)},
      .TablesGardees = {"TXiEleve", "TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NumeroRessource"), CorrecteurSuppression("NumeroEleve")},
  };
  return schema;
}

// Two periods meet when one of them starts within the other. A stay 10 to 20 meets 15 to 30
// through the second test and 5 to 12 through the last; 21 to 30 fails both, while 20 to 30 meets
// it because the bounds are included.
bool TXiRelationRessourceEleve::PeriodesSeRencontrent(TDateTime AEntree, TDateTime ASortie, TDateTime ADebut,
                                                      TDateTime AFin) {
  // With both starts open the periods share their beginning, whatever their ends.
  if (AEntree == 0 && ADebut == 0) return true;
  if ((AEntree == 0 || AEntree <= ADebut) && (ASortie == 0 || ADebut <= ASortie)) return true;
  // A stay with an open start gets here only if it ended before ADebut; ADebut <= 0 is then false,
  // which is the right answer.
  return (ADebut == 0 || ADebut <= AEntree) && (AFin == 0 || AEntree <= AFin);
}

TCardinalDynArray TXiRelationRessourceEleve::NumerosElevesDeRessource(uint32_t ARessource) {
  auto* ressources = dynamic_cast<TXiRessource*>(TableGardee(1));
  // The index starts with the kind, so the resource's kind must be known before the search; Salle
  // stands in when the table is not available. Rows that store another kind than the resource's
  // own are not found.
  const TypeGenreRessource genre = ressources ? ressources->Genre(ARessource) : TypeGenreRessource::Salle;
  // The set keeps a student with several stays from being listed several times.
  TypeEnsembleCardinal eleves;
  for (uint32_t lien : TrouverNumeros(IndexGenreRessourceEleve(), genre, ARessource))
    eleves.Add(Lire(lien).NumeroEleve);
  return eleves.Items();
}

// The list fixes which kinds count; it has no effect on the order, which is that of the student's
// rows. Links of other kinds are left out.
TCardinalDynArray TXiRelationRessourceEleve::NumerosRessourcesDeEleve(uint32_t AEleve) {
  return RessourcesDeEleveParGenres(AEleve, TypeGenresRessources{TypeGenreRessource::Professeur,
                                                                  TypeGenreRessource::Groupe, TypeGenreRessource::Classe,
                                                                  TypeGenreRessource::TD, TypeGenreRessource::Option,
                                                                  TypeGenreRessource::Salle});
}

TCardinalDynArray TXiRelationRessourceEleve::RessourcesDeEleveParGenres(uint32_t AEleve,
                                                                        const TypeGenresRessources& AGenres) {
  TCardinalDynArray ressources;
  for (uint32_t lien : IdentsParEleve(AEleve)) {
    const TypeRelationRessourceEleve& r = Lire(lien);
    if (!AGenres.Contient(r.GenreRessource)) continue;
    // Two stays in one resource give it once, at the place of the first.
    if (std::find(ressources.begin(), ressources.end(), r.NumeroRessource) == ressources.end())
      ressources.push_back(r.NumeroRessource);
  }
  return ressources;
}

// The index leads with student and kind, so the rows need no filter, unlike in
// RessourcesDeEleveParGenres. Earlier content of AResultat is dropped.
void TXiRelationRessourceEleve::RessourcesDeEleveDuGenre(uint32_t AEleve, TypeGenreRessource AGenre,
                                                         TypeEnsembleCardinal& AResultat) {
  AResultat.Clear();
  for (uint32_t lien : TrouverNumeros(IndexEleveGenreRessource(), AEleve, AGenre))
    AResultat.Add(Lire(lien).NumeroRessource);
}

// A result of 0 is ambiguous by itself: AExiste tells a student with no link from one whose links
// all have an open start.
TDateTime TXiRelationRessourceEleve::DateEntreeMaxParEleveEtRessource(uint32_t AEleve, uint32_t ARessource,
                                                                      bool& AExiste) {
  const TCardinalDynArray liens = IdentsParEleveEtRessource(AEleve, ARessource);
  AExiste = !liens.empty();
  TDateTime date = 0;
  for (uint32_t lien : liens) date = std::max(date, Lire(lien).DateEntree);
  return date;
}

TDateTime TXiRelationRessourceEleve::DateSortieMaxParEleveEtRessource(uint32_t AEleve, uint32_t ARessource) {
  TDateTime date = 0;
  for (uint32_t lien : IdentsParEleveEtRessource(AEleve, ARessource)) date = std::max(date, Lire(lien).DateSortie);
  return date;
}

// If several stays cover the date, the first in index order is returned; 0 means that none does.
uint32_t TXiRelationRessourceEleve::NumeroParEleveRessourceEtDate(uint32_t AEleve, uint32_t ARessource,
                                                                  TDateTime ADate) {
  for (uint32_t lien : IdentsParEleveEtRessource(AEleve, ARessource)) {
    const TypeRelationRessourceEleve& r = Lire(lien);
    if ((r.DateEntree == 0 || r.DateEntree <= ADate) && (r.DateSortie == 0 || ADate <= r.DateSortie)) return lien;
  }
  return 0;
}

uint32_t TXiRelationRessourceEleve::NumeroSuivantParEleveRessourceEtDate(uint32_t AEleve, uint32_t ARessource,
                                                                         TDateTime ADate) {
  uint32_t suivant = 0;
  TDateTime entree = 0;
  for (uint32_t lien : IdentsParEleveEtRessource(AEleve, ARessource)) {
    const TypeRelationRessourceEleve& r = Lire(lien);
    // The comparison with ADate is strict, so a stay entered on the date itself is not the next
    // one. With entries 10, 40 and 25 and date 15, the row of 40 is kept first, then replaced by
    // that of 25. Open starts, being 0, do not qualify for a positive date.
    if (r.DateEntree > ADate && (suivant == 0 || r.DateEntree < entree)) {
      suivant = lien;
      entree = r.DateEntree;
    }
  }
  return suivant;
}

TCardinalDynArray TXiRelationRessourceEleve::IdentsParEleveRessourceSurPeriode(uint32_t AEleve, uint32_t ARessource,
                                                                               TDateTime ADebut, TDateTime AFin) {
  TCardinalDynArray liens;
  for (uint32_t lien : IdentsParEleveEtRessource(AEleve, ARessource)) {
    const TypeRelationRessourceEleve& r = Lire(lien);
    if (PeriodesSeRencontrent(r.DateEntree, r.DateSortie, ADebut, AFin)) liens.push_back(lien);
  }
  // Sorted by row number, so callers do not depend on the index order.
  std::sort(liens.begin(), liens.end());
  return liens;
}

// Takes resources of every kind, unlike NumerosRessourcesDeEleve; the set merges several stays in
// one resource.
TCardinalDynArray TXiRelationRessourceEleve::RessourcesDeEleveSurPeriode(uint32_t AEleve, TDateTime ADebut,
                                                                         TDateTime AFin) {
  TypeEnsembleCardinal ressources;
  for (uint32_t lien : IdentsParEleve(AEleve)) {
    const TypeRelationRessourceEleve& r = Lire(lien);
    if (PeriodesSeRencontrent(r.DateEntree, r.DateSortie, ADebut, AFin)) ressources.Add(r.NumeroRessource);
  }
  return ressources.Items();
}

void TXiRelationRessourceEleve::InitialiserNouveau(TypeRelationRessourceEleve& ARecord) {
  // The base goes first, so that its defaults cannot overwrite the kind set next.
  TXiRelationRessourceEleve_Base::InitialiserNouveau(ARecord);
  ARecord.GenreRessource = TypeGenreRessource::Classe;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeRelationRessourceEleve)

}  // namespace ks
