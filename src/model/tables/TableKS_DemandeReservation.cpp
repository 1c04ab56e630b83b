/*
 * Builds the schema of the room-request table and of the tables that hang on it, and implements
 * the few queries and defaults too long for inline code. Each Schema() returns one static
 * description, built on the first call and shared from then on, which names the class, its
 * indexes, its references, the tables it keeps at hand and what to do with a row whose reference
 * is lost. The inline lookups of the classes address the indexes by their position in these lists,
 * so the lists and the lookups must change together. The queries walk an index to find row
 * numbers, read the rows, and collect the results in a set that hands them back in ascending
 * order.
 */
#include "model/tables/TableKS_DemandeReservation.h"

#include "core/text/RoutinesTexte.h"
#include "database/xi/ListesValeurs.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeDemandeReservation, Ident, GenreDemandeur, NumeroDemandeur, DomaineDemande, Effectif, NumeroSite,
               NumeroPeriodeCalendrier, EtatLorsDemande, DateDemande, EtatDemande, DateReponse, GenreTraiterPar,
               TraiteePar, NumeroCours, CommentaireDemandeur, MotifTransfert, TransfererPar)
KS_TYPE_RECORD_DEFINIE(TypeRelationDemandeReservationDestinataire, Ident, NumeroDemandeReservation, Destinataire)
KS_TYPE_RECORD_DEFINIE(TypeRelationDemandeReservationRelationCours, Ident, NumeroDemandeReservation, NumeroRelationCours)
KS_TYPE_RECORD_DEFINIE(TypeRelationDemandeReservationSalleInitiale, Ident, NumeroDemandeReservation, NumeroRessource,
               EtatRessourceDemande)
KS_TYPE_RECORD_DEFINIE(TypeRelationDemandeReservationSousFamille, Ident, NumeroDemandeReservation, NumeroSousFamille)
KS_TYPE_RECORD_DEFINIE(TypeDemandeReservationHistoriqueCours, Ident, NumeroDemande, DureeDemande, NumeroTypologie,
               NumeroMatiere, Place)
KS_TYPE_RECORD_DEFINIE(TypeRelationDemandeReservationHistoriqueCoursRessource, Ident, NumeroDemandeReservationHistoriqueCours,
               NumeroRessource, DomaineRessource)

const TSchemaTable& TXiDemandeReservation_Base::Schema() {
  // The order of the indexes is a contract with the class: IdentsParDemandeur reads position 0,
  // IdentsParCours 1, IdentsParTraiteePar 2 and IdentsParTransfererPar 3. Moving an entry still
  // compiles but makes those lookups compare the wrong fields. The requester and the handler are
  // pairs in which the kind selects the table the number points into, so the kind comes first in
  // the index and both fields must be set together. Only the requester refuses 0: a request that
  // loses it is removed, while the other lost references are set back to 0.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiDemandeReservation"),
      .Index = {IndexNonUnique({"GenreDemandeur", "NumeroDemandeur"}), IndexNonUnique({"NumeroCours"}),
                IndexNonUnique({"GenreTraiterPar", "TraiteePar"}), IndexNonUnique({"TransfererPar"}),
                IndexNonUnique({"NumeroPeriodeCalendrier"}), IndexNonUnique({"NumeroSite"})},
      .References = {Reference("TransfererPar", "TXiCopieUtilisateur", ZeroAutorise),
                     Reference("NumeroCours", "TXiCours", ZeroAutorise),
                     Reference("NumeroPeriodeCalendrier", "TXiPeriode", ZeroAutorise),
                     Reference("NumeroSite", "TXiSite", ZeroAutorise),
                     ReferenceParGenre(TypeInfo<TypeDemandeurDemandeReservation>(), "GenreDemandeur", "NumeroDemandeur",
                                       ZeroRefuse),
                     ReferenceParGenre(TypeInfo<TypeDemandeurDemandeReservation>(), "GenreTraiterPar", "TraiteePar",
                                       ZeroAutorise)},
      .TablesGardees = {"TXiCopieUtilisateur", "TXiCours", "TXiPeriode", "TXiRessource", "TXiSite"},
      // A lost handler or calendar period leaves the request without one: the request is kept.
      .Correcteurs = {CorrecteurSuppression("NumeroDemandeur"), CorrecteurZero("NumeroSite"),
                      CorrecteurZero("NumeroPeriodeCalendrier"), CorrecteurZero("TraiteePar"),
                      CorrecteurZero("NumeroCours"), CorrecteurZero("TransfererPar")},
  };
  return schema;
}

// Overrides the defaults of a new row, so a caller that creates a request gets it already waiting
// and dated, and fills in only the requester and what is asked for.
void TXiDemandeReservation::InitialiserNouveau(TypeDemandeReservation& ARecord) {
  // The base must run first: it clears the record, and called last it would wipe the state and the
  // date set below.
  TXiDemandeReservation_Base::InitialiserNouveau(ARecord);
  ARecord.EtatDemande = TypeEtatDemandeReservation::tdrDemandeAttente;
  ARecord.DateDemande = Now();
}

const TSchemaTable& TXiRelationDemandeReservationDestinataire_Base::Schema() {
  // The unique index at position 1 is what makes a recipient receive a request only once; it also
  // answers both single-row lookups, which pass the recipient before the request because the
  // fields are in that order. Position 2 compares the recipient as a whole, position 3 its kind
  // and then its number, for callers that hold the two apart. A row means nothing without both
  // ends, so 0 is refused for each and losing either removes the row.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationDemandeReservationDestinataire"),
      .Index = {IndexNonUnique({"NumeroDemandeReservation"}), IndexUnique({"Destinataire", "NumeroDemandeReservation"}),
                IndexNonUnique({"Destinataire"}),
                IndexNonUnique({"Destinataire.Genre", "Destinataire.NumeroAdministre"})},
      .References = {Reference("NumeroDemandeReservation", "TXiDemandeReservation", ZeroRefuse),
                     ReferenceParGenre(TypeInfo<TypeGenreAdministre>(), "Destinataire.Genre",
                                       "Destinataire.NumeroAdministre", ZeroRefuse)},
      .TablesGardees = {"TXiCopieGroupeUtilisateur", "TXiCopieUtilisateur", "TXiDemandeReservation"},
      .Correcteurs = {CorrecteurSuppression("NumeroDemandeReservation"),
                      CorrecteurSuppression("Destinataire.NumeroAdministre")},
  };
  return schema;
}

// Walks the request's stretch of index 0 and keeps the rows whose recipient kind is in AGenres.
// With rows 15 (user), 9 (user) and 12 (group) for a request, asking for users alone gives 9, 15.
// An empty AGenres or a request without recipients gives an empty array.
TCardinalDynArray TXiRelationDemandeReservationDestinataire_Base::IdentsParDemandeEtGenres(
    uint32_t ANumeroDemande, const TypeGenresAdministre& AGenres) {
  TypeEnsembleCardinal numeros;
  TypeRelationDemandeReservationDestinataire cle{};
  // Only the request number is filled in, as the search below compares just the first key field;
  // the rest of the key stays at its defaults.
  cle.NumeroDemandeReservation = ANumeroDemande;
  TParcoursIndexXi<TypeRelationDemandeReservationDestinataire> parcours;
  Index(0)->PositionnerSurCle(cle, 1, parcours);
  for (TArticle<TypeRelationDemandeReservationDestinataire>* article : parcours) {
    // The walk starts at the request's first row but does not stop by itself after its last one.
    // Rows of one request are adjacent in this index, so the first foreign number ends the search.
    if (article->Contenu.NumeroDemandeReservation != ANumeroDemande) break;
    if (AGenres.Contient(article->Contenu.Destinataire.Genre)) numeros.Add(article->Entete.FNumero);
  }
  return numeros.Items();
}

// Replaces the content of ADestinataires, even when nothing matches. Entry i is the recipient of
// the i-th number that IdentsParDemandeEtGenres returns for the same arguments, so the two results
// can be read side by side as long as the table does not change between the calls.
void TXiRelationDemandeReservationDestinataire_Base::DestinatairesParDemandeEtGenres(
    uint32_t ANumeroDemande, const TypeGenresAdministre& AGenres, TypeTableauAdministre& ADestinataires) {
  ADestinataires.clear();
  for (uint32_t numero : IdentsParDemandeEtGenres(ANumeroDemande, AGenres))
    ADestinataires.push_back(Lire(numero).Destinataire);
}

const TSchemaTable& TXiRelationDemandeReservationRelationCours_Base::Schema() {
  // The pair is unique, so a request covers a given link once. Its leading field alone serves
  // IdentsParDemande, which is why there is no separate index on the request.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationDemandeReservationRelationCours"),
      .Index = {IndexUnique({"NumeroDemandeReservation", "NumeroRelationCours"}),
                IndexNonUnique({"NumeroRelationCours"})},
      .References = {Reference("NumeroDemandeReservation", "TXiDemandeReservation", ZeroRefuse),
                     Reference("NumeroRelationCours", "TXiRelationCours", ZeroRefuse)},
      .TablesGardees = {"TXiDemandeReservation", "TXiRelationCours"},
      .Correcteurs = {CorrecteurSuppression("NumeroDemandeReservation"), CorrecteurSuppression("NumeroRelationCours")},
  };
  return schema;
}

// Goes from the request to its rows and from each row to its link, then overwrites ANumeros. Rows
// 3 and 5 pointing to links 40 and 22 give 22, 40: these are link numbers, not the row numbers
// IdentsParDemande returns.
void TXiRelationDemandeReservationRelationCours_Base::NumerosRelationsCoursDeDemande(uint32_t ANumeroDemande,
                                                                                     TCardinalDynArray& ANumeros) {
  TypeEnsembleCardinal liens;
  for (uint32_t numero : IdentsParDemande(ANumeroDemande)) liens.Add(Lire(numero).NumeroRelationCours);
  ANumeros = liens.Items();
}

const TSchemaTable& TXiRelationDemandeReservationSalleInitiale_Base::Schema() {
  // Unlike the link and sub-family tables, neither index is unique, so the schema does not stop
  // the same room from being stored twice for a request; a caller that needs distinct rooms has to
  // check before adding.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationDemandeReservationSalleInitiale"),
      .Index = {IndexNonUnique({"NumeroDemandeReservation"}), IndexNonUnique({"NumeroRessource"})},
      .References = {Reference("NumeroDemandeReservation", "TXiDemandeReservation", ZeroRefuse),
                     Reference("NumeroRessource", "TXiRessource", ZeroRefuse)},
      .TablesGardees = {"TXiDemandeReservation", "TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NumeroDemandeReservation"), CorrecteurSuppression("NumeroRessource")},
  };
  return schema;
}

const TSchemaTable& TXiRelationDemandeReservationSousFamille_Base::Schema() {
  // The request leads the unique pair, so IdentsParDemande can search on it alone and gets the
  // rows ordered by sub-family.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationDemandeReservationSousFamille"),
      .Index = {IndexUnique({"NumeroDemandeReservation", "NumeroSousFamille"}), IndexNonUnique({"NumeroSousFamille"})},
      .References = {Reference("NumeroDemandeReservation", "TXiDemandeReservation", ZeroRefuse),
                     Reference("NumeroSousFamille", "TXiSousFamille", ZeroRefuse)},
      .TablesGardees = {"TXiDemandeReservation", "TXiSousFamille"},
      .Correcteurs = {CorrecteurSuppression("NumeroDemandeReservation"), CorrecteurSuppression("NumeroSousFamille")},
  };
  return schema;
}

const TSchemaTable& TXiDemandeReservationHistoriqueCours_Base::Schema() {
  // The index on the request is not unique, so NumeroParDemande returns the first row when there
  // are several. A lost typology is the one reference here that does not remove the row: it is
  // replaced by the initial typology. The typology and the subject may also be 0 from the start,
  // while the request may not.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiDemandeReservationHistoriqueCours"),
      .Index = {IndexNonUnique({"NumeroDemande"}), IndexNonUnique({"NumeroMatiere"}),
                IndexNonUnique({"NumeroTypologie"})},
      .References = {Reference("NumeroDemande", "TXiDemandeReservation", ZeroRefuse),
                     Reference("NumeroMatiere", "TXiMatiere", ZeroAutorise),
                     Reference("NumeroTypologie", "TXiTypologieCours", ZeroAutorise)},
      .TablesGardees = {"TXiDemandeReservation", "TXiMatiere", "TXiTypologieCours"},
      .Correcteurs = {CorrecteurSuppression("NumeroDemande"),
                      Correcteur("NumeroTypologie", TypeCorrectionSchema::ccTypologieInitiale),
                      CorrecteurSuppression("NumeroMatiere")},
  };
  return schema;
}

const TSchemaTable& TXiRelationDemandeReservationHistoriqueCoursRessource_Base::Schema() {
  // These rows hang on the course history and not on the request itself. To reach the resources
  // from a request, take the history with NumeroParDemande and pass its number to
  // IdentsParHistoriqueCours.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationDemandeReservationHistoriqueCoursRessource"),
      .Index = {IndexNonUnique({"NumeroDemandeReservationHistoriqueCours"}), IndexNonUnique({"NumeroRessource"})},
      .References = {Reference("NumeroDemandeReservationHistoriqueCours", "TXiDemandeReservationHistoriqueCours",
                               ZeroRefuse),
                     Reference("NumeroRessource", "TXiRessource", ZeroRefuse)},
      .TablesGardees = {"TXiDemandeReservationHistoriqueCours", "TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NumeroDemandeReservationHistoriqueCours"),
                      CorrecteurSuppression("NumeroRessource")},
  };
  return schema;
}

// The templates of this unit's tables, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeDemandeReservation)
KS_TABLE_INSTANCES(TypeRelationDemandeReservationDestinataire)
KS_TABLE_INSTANCES(TypeRelationDemandeReservationRelationCours)
KS_TABLE_INSTANCES(TypeRelationDemandeReservationSalleInitiale)
KS_TABLE_INSTANCES(TypeRelationDemandeReservationSousFamille)
KS_TABLE_INSTANCES(TypeDemandeReservationHistoriqueCours)
KS_TABLE_INSTANCES(TypeRelationDemandeReservationHistoriqueCoursRessource)

}  // namespace ks
