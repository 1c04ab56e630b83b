/*
 * Sets up new resources according to their genre and answers questions about existing ones.
 * Professors, classes, rooms and the other genres share one table and one record type, and Genre
 * decides which defaults and which filters apply. Creation fixes the genre first, then the common
 * defaults, then those of the genre, taken from kept tables and parameter objects; where one of
 * these is absent, zero or an empty text stands in. Lists come from the genre index or from a walk
 * over all rows with a test, and reads by number tolerate a missing resource.
 */
#include "model/tables/TableKS_Ressource.h"

#include "model/parametres/ConfigurationModele.h"
#include "model/parametres/NotationModele.h"
#include "model/parametres/StatutProfesseurModele.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_MaquetteBulletin.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_StatutProfesseur.h"
#include "model/tables/TextesGenres.h"
#include "model/valeurs/TexteMultiLigne.h"
#include "model/valeurs/ValeursNote.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeTelephoneProfesseur, Fixe, Portable, Bureau)
KS_TYPE_RECORD_DEFINIE(TypeInfoNaissanceProfesseur, Date, NumeroLieu)
KS_TYPE_RECORD_DEFINIE(TypeRessource, Ident, Identifiant, Code, Nom, LibelleLong, MaxHeuresJour, MaxHeuresHebdo, EffectifSaisi,
               EstPublie, DomaineModifie, CauseReparation, Proprietaire, Genre, NumeroCivilite, NumeroStatut,
               QuotiteService, QuotiteT1, QuotiteT1MaxHebdo, QuotiteT1MaxCycle, QuotiteT2, QuotiteT3,
               NombreMoisDeTravail, QuotiteMensuelle, ModeCalculHS, InfosProfesseur, Prenom, Email, NomJF, Adresse,
               Telephone, InfoNaissance, JoursParAnMaximum, JoursParSemaineMaximum, DemiJoursParSemaineMaximum,
               AvecReceptionSMS, AvecReceptionEMAIL, NumeroCalendrier, LiensSelonEleves, NombreSalles, Protection,
               NumeroSite, AccessibleALAReservation, Couleur, CoutHoraire, NumeroMaquetteReleve,
               NumeroMaquetteBulletin, PeriodeZOLDeporte, Memo, CodeFiscal, NumeroPhoto, NumeroAutorisation,
               ECTSAttributionParModule, ECTSAvecRattrapage, ECTSNoteSeuilRattrapage)

namespace {
// The kept tables, in constructor order.
enum TableGardeeRessource : int32_t {
  // These positions must follow the order of TablesGardees in the schema below, since TableGardee
  // takes them as its argument: tgrAutorisationProfesseur is 0 and tgrStatutProfesseur is 12. A
  // table added to one list must take the same place in the other, otherwise the dynamic_cast at
  // the point of use yields null and the default is quietly lost.
  tgrAutorisationProfesseur,
  tgrCalendrier,
  tgrCivilite,
  tgrCopieUtilisateur,
  tgrCoutHoraire,
  tgrFichierExterne,
  tgrLieu,
  tgrMaquetteBulletin,
  tgrMaquetteReleve,
  tgrPays,
  tgrProvince,
  tgrSite,
  tgrStatutProfesseur
};
}  // namespace

// No index here is unique, so two resources may share a name, a code or an identifier, and a
// search on these can give several rows. Indexes are known by their position, which makes the end
// of the list the place for a new one. The lost authorisation profile is the one correction that
// does not write 0: it goes through ccAutorisationPredefinie.
const TSchemaTable& TXiRessource_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRessource"),
      .Index = {IndexNonUnique({"Genre"}),
                IndexNonUnique({"Genre", "Nom", "Prenom", "Code"}),
                IndexNonUnique({"Genre", "Code", "Nom"}),
                IndexNonUnique({"Genre", "Prenom", "Nom"}),
                IndexNonUnique({"Genre", "Email"}),
                IndexNonUnique({"Nom"}),
                IndexNonUnique({"Genre", "Nom", "Code"}),
                IndexNonUnique({"Genre", "Ident"}),
                IndexNonUnique({"Genre", "Code"}),
                IndexNonUnique({"Identifiant"}),
                IndexNonUnique({"LibelleLong"}),
                IndexNonUnique({"Genre", "Identifiant"}),
                IndexNonUnique({"Proprietaire"}),
                IndexNonUnique({"Adresse.Ville"}),
                IndexNonUnique({"Adresse.NumeroPays"}),
                IndexNonUnique({"Genre", "Telephone.Portable.Indicatif"}),
                IndexNonUnique({"EffectifSaisi", "Nom", "Code"}),
                IndexNonUnique({"NumeroAutorisation"}),
                IndexNonUnique({"NumeroCalendrier"}),
                IndexNonUnique({"NumeroCivilite"}),
                IndexNonUnique({"CoutHoraire"}),
                IndexNonUnique({"NumeroPhoto"}),
                IndexNonUnique({"NumeroMaquetteBulletin"}),
                IndexNonUnique({"NumeroMaquetteReleve"}),
                IndexNonUnique({"Adresse.NumeroProvince"}),
                IndexNonUnique({"NumeroSite"}),
                IndexNonUnique({"NumeroStatut"})},
      .References = {Reference("NumeroAutorisation", "TXiAutorisationProfesseur", ZeroAutorise),
                     Reference("NumeroCalendrier", "TXiCalendrier", ZeroAutorise),
                     Reference("NumeroCivilite", "TXiCivilite", ZeroAutorise),
                     Reference("Proprietaire", "TXiCopieUtilisateur", ZeroAutorise),
                     Reference("CoutHoraire", "TXiCoutHoraire", ZeroAutorise),
                     Reference("NumeroPhoto", "TXiFichierExterne", ZeroAutorise),
                     Reference("Adresse.Ville", "TXiLieu", ZeroAutorise),
                     Reference("NumeroMaquetteBulletin", "TXiMaquetteBulletin", ZeroAutorise),
                     Reference("NumeroMaquetteReleve", "TXiMaquetteReleve", ZeroAutorise),
                     Reference("Adresse.NumeroPays", "TXiPays", ZeroAutorise),
                     Reference("Adresse.NumeroProvince", "TXiProvince", ZeroAutorise),
                     Reference("NumeroSite", "TXiSite", ZeroAutorise),
                     Reference("NumeroStatut", "TXiStatutProfesseur", ZeroAutorise)},
      .TablesGardees = {"TXiAutorisationProfesseur", "TXiCalendrier", "TXiCivilite", "TXiCopieUtilisateur",
                        "TXiCoutHoraire", "TXiFichierExterne", "TXiLieu", "TXiMaquetteBulletin", "TXiMaquetteReleve",
                        "TXiPays", "TXiProvince", "TXiSite", "TXiStatutProfesseur"},
      // A lost user copy leaves its resources without owner: they are not deleted.
      .Correcteurs = {CorrecteurZero("Proprietaire"), CorrecteurZero("NumeroCivilite"), CorrecteurZero("NumeroStatut"),
                      CorrecteurZero("Adresse.Ville"), CorrecteurZero("Adresse.NumeroPays"),
                      CorrecteurZero("Adresse.NumeroProvince"), CorrecteurZero("NumeroCalendrier"),
                      CorrecteurZero("CoutHoraire"), CorrecteurZero("NumeroMaquetteReleve"),
                      CorrecteurZero("NumeroMaquetteBulletin"), CorrecteurZero("NumeroPhoto"),
                      Correcteur("NumeroAutorisation", TypeCorrectionSchema::ccAutorisationPredefinie)},
  };
  return schema;
}

// The genre has to be in the record before the call, because InitialiserNouveau reads it there to
// choose the defaults.
void TXiRessource::InitialiserArticle(TypeRessource& ARecord, TypeGenreRessource AGenre) {
  ARecord.Genre = AGenre;
  InitialiserNouveau(ARecord);
}

void TXiRessource::InitialiserNouveau(TypeRessource& ARecord) {
  // Kept aside across the base initialisation, which works on the whole record, and written back
  // afterwards, so the caller's genre survives whatever the base puts there.
  const TypeGenreRessource genre = ARecord.Genre;
  TXiRessource_Base::InitialiserNouveau(ARecord);
  ARecord.Genre = genre;
  ARecord.EstPublie = true;
  ARecord.DomaineModifie = cDomaineComplet;
  ARecord.Proprietaire = CopieUtilisateurCourante(TableGardee(tgrCopieUtilisateur));
  ARecord.Couleur = CouleurGrise;
  switch (genre) {
    case TypeGenreRessource::Professeur: {
      ARecord.NumeroCivilite = 0;
      // The cast gives null both for an absent table and for one of another class; the professor
      // then gets status 0, which the schema allows as "none".
      auto* statuts = dynamic_cast<TXiStatutProfesseur*>(TableGardee(tgrStatutProfesseur));
      const uint32_t statut = statuts ? statuts->NumeroStatutParDefaut() : 0;
      // The result of the read is not tested, so the fields used below come from s whether or not
      // the default status exists.
      TypeStatutProfesseur s;
      if (statuts) statuts->TryLireArticle(statut, &s);
      // Only with CFAActive does the status supply the service quota; otherwise the value left by
      // the base initialisation stays and enters the computation of QuotiteT3.
      if (FConfiguration && FConfiguration->CFAActive()) ARecord.QuotiteService = s.Quotite;
      ARecord.NombreMoisDeTravail = FStatutProfesseur ? FStatutProfesseur->NbMoisParDefaut() : 0;
      ARecord.NumeroStatut = statut;
      ARecord.QuotiteT1 = s.T1;
      // Derived from the T1 quota and the ratio held by the status, so QuotiteT1 must already be
      // assigned.
      ARecord.QuotiteT2 = statuts ? statuts->ValeurSelonRapport(statut, ARecord.QuotiteT1) : 0;
      // T3 is what remains of the service once T1 and T2 are taken off, so this line must come
      // after all three are set. With a service of 600, a T1 of 300 and a T2 of 200, it is 100.
      ARecord.QuotiteT3 = ARecord.QuotiteService - ARecord.QuotiteT1 - ARecord.QuotiteT2;
      ARecord.QuotiteT1MaxHebdo = s.MaxT1ParSemaine;
      ARecord.QuotiteT1MaxCycle = s.MaxT1ParCycle;
      ARecord.Telephone.Portable.Indicatif = FConfiguration ? FConfiguration->IndicatifSMSDefaut() : QString();
      ARecord.AvecReceptionSMS = false;
      ARecord.AvecReceptionEMAIL = false;
      auto* autorisations = dynamic_cast<TXiAutorisationProfesseur*>(TableGardee(tgrAutorisationProfesseur));
      ARecord.NumeroAutorisation = autorisations ? autorisations->NumeroProfilPredefini() : 0;
      break;
    }
    case TypeGenreRessource::Classe: {
      // The calendar and both templates below are the defaults of their own tables at the time of
      // creation; a later change of default does not reach this class through this code.
      auto* calendriers = dynamic_cast<TXiCalendrier*>(TableGardee(tgrCalendrier));
      ARecord.NumeroCalendrier = calendriers ? calendriers->NumeroCalendrierParDefaut() : 0;
      ARecord.LiensSelonEleves = true;
      auto* releves = dynamic_cast<TXiMaquetteReleve*>(TableGardee(tgrMaquetteReleve));
      ARecord.NumeroMaquetteReleve = releves ? releves->NumeroMaquetteParDefaut() : 0;
      auto* bulletins = dynamic_cast<TXiMaquetteBulletin*>(TableGardee(tgrMaquetteBulletin));
      ARecord.NumeroMaquetteBulletin = bulletins ? bulletins->NumeroMaquetteParDefaut() : 0;
      ARecord.ECTSAttributionParModule = true;
      ARecord.ECTSAvecRattrapage = false;
      const int32_t bareme = FNotation ? FNotation->BaremeNotation() : 0;
      // The retake threshold is half the grading scale, expressed as a grading value. A scale of
      // 20 gives 5120 before the division and 2560 after it. The result must fit 16 bits, which
      // holds up to a scale of 511 (65408); without grading parameters the scale is 0 and so is
      // the threshold.
      ARecord.ECTSNoteSeuilRattrapage = uint16_t(DiviserValeurNote(bareme * 256, 2));
      break;
    }
    case TypeGenreRessource::Salle: {
      ARecord.NombreSalles = 1;
      ARecord.Protection = TypeProtectionAcces::AccesLibre;
      auto* sites = dynamic_cast<TXiSite*>(TableGardee(tgrSite));
      ARecord.NumeroSite = sites ? sites->NumeroSiteParDefaut(TypeSitePour::spSalle) : 0;
      ARecord.AccessibleALAReservation = true;
      break;
    }
    // Groups, options and the other genres keep just the common defaults set before the switch.
    default:
      break;
  }
}

// A missing resource reads as Salle, so this answer alone does not prove that a room exists.
// Callers that must tell the two apart can use ArticleExiste, or RessourceEx, which marks the
// missing case as invalid.
TypeGenreRessource TXiRessource::Genre(uint32_t ANumero) const {
  const auto* r = static_cast<const TypeRessource*>(GetDonneesArticle(ANumero));
  return r ? r->Genre : TypeGenreRessource::Salle;
}

TypeRessourceEx TXiRessource::RessourceEx(uint32_t ANumero) const {
  TypeRessourceEx ressource;
  const auto* r = static_cast<const TypeRessource*>(GetDonneesArticle(ANumero));
  if (r)
    ressource.Init(GenreRessourceEnGenreRessourceEx(r->Genre), ANumero);
  else
    ressource.InitInvalide();
  return ressource;
}

TypeEnsembleRessourceEx TXiRessource::RessourcesEx(std::span<const uint32_t> ANumeros) const {
  TypeEnsembleRessourceEx ensemble;
  // Missing numbers are skipped here because RessourceEx would turn each of them into an invalid
  // element of the set.
  for (uint32_t numero : ANumeros)
    if (ArticleExiste(numero)) ensemble.Add(RessourceEx(numero));
  return ensemble;
}

TCardinalDynArray TXiRessource::IdentsParGenres(const TypeGenresRessources& AGenres) {
  TypeEnsembleCardinal numeros;
  // The bounds cover the genre ordinals 0 to 7; a genre added beyond 7 would be ignored until the
  // bound is raised. The span points into a temporary array that lives until the end of the
  // statement, so it must not be kept beyond the call to Add.
  for (int g = 0; g <= 7; ++g)
    if (AGenres.Contient(TypeGenreRessource(g))) numeros.Add(std::span<const uint32_t>(IdentsParGenre(TypeGenreRessource(g))));
  return numeros.Items();
}

int32_t TXiRessource::NombreParGenre(TypeGenreRessource AGenre) {
  TypeRessource cle{};
  cle.Genre = AGenre;
  // The 1 limits the comparison to the first key field, Genre, the only one filled in. Counting in
  // the index avoids building the list of numbers.
  return IndexGenre()->NombreCle(cle, 1);
}

// Tests each row of the table in turn, so the cost grows with all resources and not with the
// matches, and the result follows the order of GetNumerosArticles. The content is dereferenced
// without a null check because the numbers come from the table itself; the predicate must
// therefore not add or delete rows.
template <class P>
TCardinalDynArray TXiRessource::NumerosSelon(P APredicat) const {
  TCardinalDynArray numeros;
  for (uint32_t numero : GetNumerosArticles())
    if (APredicat(*static_cast<const TypeRessource*>(ContenuParNumero(numero)))) numeros.push_back(numero);
  return numeros;
}

// Restricted to classes, groups and options, even if a row of another genre carries the same
// calendar number. Passing 0 lists those of the three genres that have no calendar.
TCardinalDynArray TXiRessource::IdentsParCalendrier(uint32_t ACalendrier) const {
  return NumerosSelon([ACalendrier](const TypeRessource& r) {
    return (r.Genre == TypeGenreRessource::Classe || r.Genre == TypeGenreRessource::TD ||
            r.Genre == TypeGenreRessource::Option) &&
           r.NumeroCalendrier == ACalendrier;
  });
}

// As 0 means no civility and new professors start with it, passing 0 lists the professors whose
// civility has not been filled in.
TCardinalDynArray TXiRessource::IdentsProfesseursParCivilite(uint32_t ACivilite) const {
  return NumerosSelon([ACivilite](const TypeRessource& r) {
    return r.Genre == TypeGenreRessource::Professeur && r.NumeroCivilite == ACivilite;
  });
}

TCardinalDynArray TXiRessource::IdentsProfesseursParStatut(uint32_t AStatut) const {
  return NumerosSelon([AStatut](const TypeRessource& r) {
    return r.Genre == TypeGenreRessource::Professeur && r.NumeroStatut == AStatut;
  });
}

TCardinalDynArray TXiRessource::IdentsProfesseursParAutorisation(uint32_t AAutorisation) const {
  return NumerosSelon([AAutorisation](const TypeRessource& r) {
    return r.Genre == TypeGenreRessource::Professeur && r.NumeroAutorisation == AAutorisation;
  });
}

TCardinalDynArray TXiRessource::IdentsSallesParSite(uint32_t ASite) const {
  return NumerosSelon(
      [ASite](const TypeRessource& r) { return r.Genre == TypeGenreRessource::Salle && r.NumeroSite == ASite; });
}

QString TXiRessource::TexteNom(uint32_t ANumero, bool AAvecCivilite, bool AAvecPrenom) {
  const auto* r = static_cast<const TypeRessource*>(GetDonneesArticle(ANumero));
  if (!r) return QString();
  QString texte = r->Nom;
  // Civility and first name apply to professors alone; for the other genres both options are
  // ignored and the plain name is returned.
  if (r->Genre != TypeGenreRessource::Professeur) return texte;
  if (AAvecCivilite) {
    auto* civilites = dynamic_cast<TXiCivilite*>(TableGardee(tgrCivilite));
    // The existence test keeps a professor without civility from getting a leading space. With
    // civility C, name N and first name P, both options together give "C N P".
    if (civilites && civilites->ArticleExiste(r->NumeroCivilite))
      texte = civilites->Nom(r->NumeroCivilite) + QLatin1Char(' ') + texte;
  }
  if (AAvecPrenom) texte += QLatin1Char(' ') + r->Prenom;
  return texte;
}

QString TXiRessource::TexteIdentifiant(uint32_t ANumero) const {
  const auto* r = static_cast<const TypeRessource*>(GetDonneesArticle(ANumero));
  if (!r) return QString();
  // An existing resource without identifier gives one space, while a missing resource gives a null
  // string, so an isEmpty test on the result separates the two cases.
  return r->Identifiant.isEmpty() ? QStringLiteral(" ") : r->Identifiant;
}

void TXiRessource::TexteMemo(uint32_t ANumero, int32_t AForme, bool& ATronque, QString& ATexte,
                             const QString& ASeparateur, int32_t ANumeroLigne) const {
  TexteMultiLigne(ChampDe(ANumero, &TypeRessource::Memo), AForme, ATronque, ATexte, ASeparateur, ANumeroLigne);
}

void TXiRessource::TexteMemo(uint32_t ANumero, int32_t AForme, QString& ATexte, const QString& ASeparateur,
                             int32_t ANumeroLigne) const {
  // Receives the truncation flag that the full overload requires and drops it, for callers that
  // only want the text.
  bool tronque;
  TexteMemo(ANumero, AForme, tronque, ATexte, ASeparateur, ANumeroLigne);
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeRessource)

KS_CLASSE_DEFINIE(TXiRessource)

}  // namespace ks
