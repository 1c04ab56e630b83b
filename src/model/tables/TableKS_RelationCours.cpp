/*
 * Answers questions about the links between courses and resources, and sets the defaults of a new
 * link. Each query takes the link idents of a course, a resource or a pair from an index, then
 * reads the rows to filter or combine them. Genre and father-course tests go through the kept
 * tables, since a link stores only numbers.
 */
#include "model/tables/TableKS_RelationCours.h"

#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeRelationCours, Ident, NumeroRessource, NumeroCours, NumeroOrdre, DomaineRelation, Persistance)

namespace {
// The kept tables, in constructor order.
enum TableGardeeRelationCours : int32_t { tgrcCours, tgrcRessource };
}  // namespace

const TSchemaTable& TXiRelationCours_Base::Schema() {
  // TablesGardees must follow the order of the enum above, and the header names the indexes by
  // position. The unique key lets a pair repeat only under another order number.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationCours"),
      .Index = {IndexNonUnique({"NumeroRessource", "NumeroCours"}),
                IndexUnique({"NumeroCours", "NumeroRessource", "NumeroOrdre"})},
      .References = {Reference("NumeroCours", "TXiCours", ZeroRefuse),
                     Reference("NumeroRessource", "TXiRessource", ZeroRefuse)},
      .TablesGardees = {"TXiCours", "TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NumeroRessource"), CorrecteurSuppression("NumeroCours")},
  };
  return schema;
}

uint32_t TXiRelationCours::NumeroParCoursEtRessource(uint32_t ACours, uint32_t ARessource) {
  const TCardinalDynArray liens = IdentsParCoursEtRessource(ACours, ARessource);
  // Two links, say of orders 1 and 2, give 0 just as no link does; NombreParCoursEtRessource tells
  // the cases apart.
  return liens.size() == 1 ? liens[0] : 0;
}

TypeDomaine TXiRelationCours::DomaineParCoursEtRessource(uint32_t ACours, uint32_t ARessource) {
  TypeDomaine domaine;
  // Links on weeks 1 to 10 and 8 to 20 give weeks 1 to 20.
  for (uint32_t lien : IdentsParCoursEtRessource(ACours, ARessource)) domaine.AjouterDomaine(Lire(lien).DomaineRelation);
  return domaine;
}

TypeCardinalDomaineDynArray TXiRelationCours::DomainesParCoursEtRessource(uint32_t ACours, uint32_t ARessource) {
  TypeEnsembleCardinalDomaine paires;
  for (uint32_t lien : IdentsParCoursEtRessource(ACours, ARessource)) {
    TypeCardinalDomaine paire;
    paire.Init(lien, Lire(lien).DomaineRelation);
    paires.Add(paire);
  }
  return paires.Items();
}

TCardinalDynArray TXiRelationCours::IdentsParCoursEtGenreRessource(uint32_t ACours, TypeGenreRessource AGenre) {
  auto* ressources = dynamic_cast<TXiRessource*>(TableGardee(tgrcRessource));
  // The set sorts by link number, whereas IdentsParCours delivers the links by resource.
  TypeEnsembleCardinal liens;
  for (uint32_t lien : IdentsParCours(ACours))
    if (ressources && ressources->Genre(Lire(lien).NumeroRessource) == AGenre) liens.Add(lien);
  return liens.Items();
}

TCardinalDynArray TXiRelationCours::IdentsParCoursGenresSurDomaine(uint32_t ACours,
                                                                   const TypeGenresRessources& AGenres,
                                                                   const TypeDomaine& ADomaine) {
  auto* ressources = dynamic_cast<TXiRessource*>(TableGardee(tgrcRessource));
  TCardinalDynArray liens;
  if (!ressources) return liens;
  for (uint32_t lien : IdentsParCours(ACours)) {
    const TypeRelationCours& r = Lire(lien);
    // The weeks are tested first, which spares the genre lookup for links outside ADomaine. An
    // empty ADomaine shares no week with any link, so the result is empty.
    if (!r.DomaineRelation.EstDisjoint(ADomaine) && AGenres.Contient(ressources->Genre(r.NumeroRessource)))
      liens.push_back(lien);
  }
  return liens;
}

TCardinalDynArray TXiRelationCours::IdentsParRessourceSurDomaine(uint32_t ARessource, const TypeDomaine& ADomaine) {
  TCardinalDynArray liens = IdentsParRessource(ARessource);
  std::size_t gardes = 0;
  // Compacts the list in place: gardes never passes the position being read, so no unread link is
  // overwritten. With {4, 7, 9} and 7 off the weeks, 9 moves to the second place and the resize
  // leaves {4, 9}.
  for (uint32_t lien : liens)
    if (!Lire(lien).DomaineRelation.EstDisjoint(ADomaine)) liens[gardes++] = lien;
  liens.resize(gardes);
  return liens;
}

TCardinalDynArray TXiRelationCours::CoursNonPeresDeRessource(uint32_t ARessource) {
  auto* cours = dynamic_cast<TXiCours*>(TableGardee(tgrcCours));
  TCardinalDynArray numeros;
  for (uint32_t lien : IdentsParRessource(ARessource)) {
    const uint32_t numero = Lire(lien).NumeroCours;
    // Without the course table every course is kept, unlike the genre filters above, which return
    // nothing without the resources.
    if (!cours || !cours->EstCoursPere(numero)) numeros.push_back(numero);
  }
  return numeros;
}

void TXiRelationCours::InitialiserNouveau(TypeRelationCours& ARecord) {
  // The base goes first so that the two values below are the ones that remain. A second link of
  // the same pair needs another NumeroOrdre before it is added, because 1 is already taken in the
  // unique key.
  TXiRelationCours_Base::InitialiserNouveau(ARecord);
  ARecord.NumeroOrdre = 1;
  ARecord.Persistance = TypePersistance::epBase;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeRelationCours)

}  // namespace ks
