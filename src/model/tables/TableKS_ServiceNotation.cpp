/*
 * Describes the grading-service tables to the table layer and answers the link queries that need
 * more than one index lookup. The header's Index(n) accessors count on the order of the index
 * lists here, so reordering a list changes which index they return. The link queries share one
 * path: an index yields row numbers, and Lire on those rows gives the number at the other end of
 * the link.
 */
#include "model/tables/TableKS_ServiceNotation.h"

#include "database/xi/ListesValeurs.h"
#include "model/parametres/NotationModele.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/valeurs/ValeursNote.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeGenreNotation, Ident, Libelle, Abreviation, Couleur)
KS_TYPE_RECORD_DEFINIE(TypeOptionsAffichageServicesPourBulletin, AfficherSousServices, AfficherMoyennesSousServices,
               AfficherMoyenneMatiere, AppreciationParSousService, AfficherProfService, AfficherProfsSousServices,
               AfficherMatieresSousServices)
KS_TYPE_RECORD_DEFINIE(TypeServiceNotation, Ident, NumeroMatiere, Facultatif, AvecParamParDefaut, OptionsBulletin,
               MoyenneEliminatoireECTS, NombrePointsECTS, MoyenneSeuilECTS)
KS_TYPE_RECORD_DEFINIE(TypeRelationServicesNotation, Ident, NumeroFils, NumeroPere)
KS_TYPE_RECORD_DEFINIE(TypeRelationServiceNotationGenreNotation, Ident, NumeroServiceNotation, NumeroGenreNotation, Coefficient,
               Defaut)
KS_TYPE_RECORD_DEFINIE(TypeRelationRessourceServiceNotation, Ident, NumeroServiceNotation, NumeroRessource)

const TSchemaTable& TXiGenreNotation_Base::Schema() {
  // Built on the first call and kept, so the reference returned stays valid; the schemas below do
  // the same.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiGenreNotation"),
      .Index = {IndexUnique({"Libelle"})},
  };
  return schema;
}

const TSchemaTable& TXiServiceNotation_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiServiceNotation"),
      .Index = {IndexNonUnique({"NumeroMatiere"})},
      .References = {Reference("NumeroMatiere", "TXiMatiere", ZeroRefuse)},
      .TablesGardees = {"TXiMatiere"},
      .Correcteurs = {CorrecteurSuppression("NumeroMatiere")},
  };
  return schema;
}

void TXiServiceNotation::InitialiserNouveau(TypeServiceNotation& ARecord) {
  // Runs first so that the values below are written over its defaults; Facultatif is not set here
  // and keeps what this call gives it.
  TXiServiceNotation_Base::InitialiserNouveau(ARecord);
  ARecord.OptionsBulletin = {.AfficherSousServices = true,
                             .AfficherMoyennesSousServices = true,
                             .AfficherMoyenneMatiere = true,
                             .AppreciationParSousService = false,
                             .AfficherProfService = true,
                             .AfficherProfsSousServices = true,
                             .AfficherMatieresSousServices = true};
  // 0 would be a real average of 0.00, so having no eliminatory average needs its own value.
  ARecord.MoyenneEliminatoireECTS = ValeurNoteAucune;
  const int32_t bareme = FNotation ? FNotation->BaremeNotation() : 0;
  // Grading values count in 1/256 of a point, hence the factor: a scale of 20 gives 5120, and half
  // of it is 2560, that is 10.00.
  ARecord.MoyenneSeuilECTS = uint16_t(DiviserValeurNote(bareme * 256, 2));
  ARecord.NombrePointsECTS = 0;
  ARecord.AvecParamParDefaut = true;
}

// The unique index on NumeroFils alone is what limits a service to one parent. The pair index
// starts with NumeroPere so that a search on the parent alone finds its rows, already ordered by
// child.
const TSchemaTable& TXiRelationServicesNotation_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationServicesNotation"),
      .Index = {IndexUnique({"NumeroFils"}), IndexUnique({"NumeroPere", "NumeroFils"})},
      .References = {Reference("NumeroFils", "TXiServiceNotation", ZeroRefuse),
                     Reference("NumeroPere", "TXiServiceNotation", ZeroRefuse)},
      .TablesGardees = {"TXiServiceNotation"},
      .Correcteurs = {CorrecteurSuppression("NumeroFils"), CorrecteurSuppression("NumeroPere")},
  };
  return schema;
}

TCardinalDynArray TXiRelationServicesNotation_Base::NumerosFils(uint32_t APere) {
  TCardinalDynArray fils;
  for (uint32_t numero : IdentsParPere(APere)) fils.push_back(Lire(numero).NumeroFils);
  return fils;
}

// NumeroServiceNotation leads the unique pair: a kind occurs once per service, and a service's
// rows come ordered by kind.
const TSchemaTable& TXiRelationServiceNotationGenreNotation_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationServiceNotationGenreNotation"),
      .Index = {IndexUnique({"NumeroServiceNotation", "NumeroGenreNotation"}), IndexNonUnique({"NumeroGenreNotation"})},
      .References = {Reference("NumeroGenreNotation", "TXiGenreNotation", ZeroRefuse),
                     Reference("NumeroServiceNotation", "TXiServiceNotation", ZeroRefuse)},
      .TablesGardees = {"TXiGenreNotation", "TXiServiceNotation"},
      .Correcteurs = {CorrecteurSuppression("NumeroServiceNotation"), CorrecteurSuppression("NumeroGenreNotation")},
  };
  return schema;
}

TCardinalDynArray TXiRelationServiceNotationGenreNotation_Base::NumerosGenresDuService(uint32_t AService) {
  TCardinalDynArray genres;
  for (uint32_t numero : IdentsParService(AService)) genres.push_back(Lire(numero).NumeroGenreNotation);
  return genres;
}

uint32_t TXiRelationServiceNotationGenreNotation_Base::NumeroGenreParDefaut(uint32_t AService) {
  // The rows of the service come by ascending kind.
  const TCardinalDynArray lignes = IdentsParService(AService);
  // Must come before the loop: size() - 1 is unsigned and would wrap on an empty list.
  if (lignes.empty()) return 0;
  // Stops before index 0 because the first row is the answer whether marked or not. With kinds 3,
  // 5 and 8 where 3 and 5 are marked, 8 is passed over and 5 returned; with none marked, the loop
  // ends and 3 is returned.
  for (std::size_t i = lignes.size() - 1; i >= 1; --i) {
    const TypeRelationServiceNotationGenreNotation& ligne = Lire(lignes[i]);
    if (ligne.Defaut) return ligne.NumeroGenreNotation;
  }
  return Lire(lignes.front()).NumeroGenreNotation;
}

// The unique pair attaches a resource to a service at most once. TXiRessource must stay first in
// TablesGardees: NumerosRessourcesDuServiceParGenres fetches it as TableGardee(0).
const TSchemaTable& TXiRelationRessourceServiceNotation_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationRessourceServiceNotation"),
      .Index = {IndexUnique({"NumeroRessource", "NumeroServiceNotation"}), IndexNonUnique({"NumeroServiceNotation"}),
                IndexNonUnique({"NumeroRessource"})},
      .References = {Reference("NumeroRessource", "TXiRessource", ZeroRefuse),
                     Reference("NumeroServiceNotation", "TXiServiceNotation", ZeroRefuse)},
      .TablesGardees = {"TXiRessource", "TXiServiceNotation"},
      .Correcteurs = {CorrecteurSuppression("NumeroServiceNotation"), CorrecteurSuppression("NumeroRessource")},
  };
  return schema;
}

TCardinalDynArray TXiRelationRessourceServiceNotation_Base::NumerosServicesDeRessource(uint32_t ARessource) {
  TCardinalDynArray services;
  // Uses the pair index, not the one on NumeroRessource alone, because its second field puts the
  // services in ascending order.
  for (uint32_t numero : TrouverNumeros(IndexRessourceService(), ARessource))
    services.push_back(Lire(numero).NumeroServiceNotation);
  return services;
}

TCardinalDynArray TXiRelationRessourceServiceNotation_Base::NumerosRessourcesDuService(uint32_t AService) {
  TCardinalDynArray ressources;
  for (uint32_t numero : TrouverNumeros(IndexService(), AService)) ressources.push_back(Lire(numero).NumeroRessource);
  return ressources;
}

TCardinalDynArray TXiRelationRessourceServiceNotation_Base::NumerosRessourcesDuServiceParGenres(
    uint32_t AService, TypeGenresRessources AGenres) {
  TypeEnsembleCardinal ressources;
  // Null when the held table is missing or of another class; the result is then empty, not an
  // error.
  const auto* tableRessources = dynamic_cast<const TXiRessource*>(TableGardee(0));
  if (!tableRessources) return ressources.Items();
  for (uint32_t numero : TrouverNumeros(IndexService(), AService)) {
    const uint32_t ressource = Lire(numero).NumeroRessource;
    // The cast to TypeRessource relies on the table having been checked above to be a
    // TXiRessource. A null row is skipped.
    const auto* r = static_cast<const TypeRessource*>(tableRessources->GetDonneesArticle(ressource));
    if (r && AGenres.Contient(r->Genre)) ressources.Add(ressource);
  }
  return ressources.Items();
}

// The templates of this unit's tables, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeGenreNotation)
KS_TABLE_INSTANCES(TypeServiceNotation)
KS_TABLE_INSTANCES(TypeRelationServicesNotation)
KS_TABLE_INSTANCES(TypeRelationServiceNotationGenreNotation)
KS_TABLE_INSTANCES(TypeRelationRessourceServiceNotation)

KS_CLASSE_DEFINIE(TXiServiceNotation)

}  // namespace ks
