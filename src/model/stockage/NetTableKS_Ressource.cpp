#include "model/stockage/NetTableKS_Ressource.h"

#include <algorithm>
#include <limits>

#include "core/text/ChainesAleatoires.h"
#include "core/text/RoutinesTexte.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Calendrier.h"
#include "model/parametres/TypesParametres.h"
#include "model/interfaces/ServiceKS_Authentifiant.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableCP_Entete.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_CoutHoraire.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_MaquetteBulletin.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_Province.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_StatutProfesseur.h"
#include "model/valeurs/ValeursNote.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetTelephoneProfesseur, Fixe, Portable, Bureau)
KS_TYPE_RECORD_DEFINIE(TypeNetTelephoneProfesseurAvant_12_0_0, Fixe, Portable)
KS_TYPE_RECORD_DEFINIE(TypeNetInfoNaissanceProfesseur, Date, IdentLieu)
KS_TYPE_RECORD_DEFINIE(TypeNetInfoNaissanceProfesseurAvant_12_0_0, Date)
KS_TYPE_RECORD_DEFINIE(TypeNetRessource, Ident, Identifiant, Nom, LibelleLong, Code, EffectifSaisi, EstPublie, MaxHeuresJour,
               MaxHeuresHebdo, DomaineModifie, IdentProprietaire, Genre, QuotiteService, QuotiteT1, QuotiteT1MaxHebdo,
               QuotiteT1MaxCycle, QuotiteT2, QuotiteT3, NombreMoisDeTravail, QuotiteMensuelle, ModeCalculHS,
               IdentCivilite, IdentStatut, Prenom, Email, NomJF, Adresse, Telephone, InfoNaissance, IdentCalendrier,
               LiensSelonEleves, NombreSalles, Protection, IdentSite, JoursParAnMaximum, JoursParSemaineMaximum,
               DemiJoursParSemaineMaximum, AvecReceptionSMS, AvecReceptionEMAIL, AccessibleALaReservation, Couleur,
               CoutHoraire, PeriodeZOLDeporte, Memo, CodeFiscal, IdentMaquetteReleve, IdentMaquetteBulletin,
               IdentPhoto, IdentAutorisation, ECTSAttributionParModule, ECTSAvecRattrapage, ECTSNoteSeuilRattrapage)
KS_TYPE_RECORD_DEFINIE(TypeNetRessourceAvant_12_0_0, Ident, Identifiant, Nom, LibelleLong, Code, EffectifSaisi, EstPublie,
               HorsEnseignement, MaxHeuresJour, MaxHeuresHebdo, DomaineModifie, IdentProprietaire, Genre,
               QuotiteService, QuotiteT1, QuotiteT1MaxHebdo, QuotiteT1MaxCycle, QuotiteT2, QuotiteT3,
               NombreMoisDeTravail, QuotiteMensuelle, ModeCalculHS, IdentCivilite, IdentStatut, Prenom, Email, NomJF,
               Adresse, Telephone, InfoNaissance, IdentCalendrier, LiensSelonEleves, NombreSalles, Protection,
               IdentSite, JoursParAnMaximum, JoursParSemaineMaximum, DemiJoursParSemaineMaximum, AvecReceptionSMS,
               AvecReceptionEMAIL, AccessibleALaReservation, Couleur, CoutHoraire, PeriodeZOLDeporte, Memo,
               IdentMaquetteReleve, IdentMaquetteBulletin)
KS_TYPE_RECORD_DEFINIE(TypeNetRessourceAvant_11_0_0, Ident, IdentifiantConnexion, Identifiant, IdentifiantCAS, Nom, Code,
               TauxOccupation, EffectifSaisi, EstPublie, HorsEnseignement, MaxHeuresJour, MaxHeuresHebdo,
               DomaineModifie, IdentProprietaire, Genre, QuotiteService, QuotiteT1, QuotiteT1MaxHebdo,
               QuotiteT1MaxCycle, QuotiteT2, QuotiteT3, NombreMoisDeTravail, QuotiteMensuelle, ModeCalculHS,
               IdentCivilite, IdentStatut, MotDePasse, Prenom, Email, NomJF, Adresse, Telephone, InfoNaissance,
               IdentCalendrier, LiensSelonEleves, NombreSalles, Protection, IdentSite, JoursParAnMaximum,
               JoursParSemaineMaximum, DemiJoursParSemaineMaximum, AvecReceptionSMS, AvecReceptionEMAIL,
               AccessibleALaReservation, Couleur, CoutHoraire)
KS_TYPE_RECORD_DEFINIE(TypeNetRessourceAvant_10_0_0, Ident, IdentifiantConnexion, Identifiant, IdentifiantCAS, Nom, Code,
               TauxOccupation, EffectifSaisi, EstPublie, HorsEnseignement, MaxHeuresJour, MaxHeuresHebdo,
               DomaineModifie, IdentProprietaire, Genre, QuotiteService, QuotiteT1, QuotiteT1MaxHebdo,
               QuotiteT1MaxCycle, QuotiteT2, QuotiteT3, NombreMoisDeTravail, QuotiteMensuelle, ModeCalculHS,
               IdentCivilite, IdentStatut, MotDePasse, Prenom, Email, NomJF, Adresse, Telephone, InfoNaissance,
               IdentCalendrier, LiensSelonEleves, NombreSalles, Protection, IdentSite, EmailResponsable,
               JoursParAnMaximum, JoursParSemaineMaximum, DemiJoursParSemaineMaximum, AvecReceptionSMS,
               AvecReceptionEMAIL, AccessibleALaReservation)
KS_TYPE_RECORD_DEFINIE(TypeNetRessourceCursus, Ident, IdentRessource, IdentCursus, IdentPeriodeCalendrier)
KS_TYPE_RECORD_DEFINIE(TypeNetRessourceCursusAvant11_0_0, Ident, IdentRessource, IdentCursus, IdentCalendrier,
               PeriodeCalendrier)
KS_TYPE_RECORD_DEFINIE(TypeNetRessourceHistorique, Ident, Genre, Code, Nom, Prenom, ECTSAttributionParModule,
               ECTSAvecRattrapage, ECTSNoteSeuilRattrapage)

namespace net_table_ressource {

// The ratio x 10000 of the status an unknown stored status reads as.
constexpr int32_t cRapportStatutReferenceNTR = 4887;
// The ECTS threshold of a group read from a file below 12.0.0: the mark 10.00.
constexpr uint16_t cSeuilRattrapageAncienNTR = 2560;

TypeGenreRessource GenreNTR(uint32_t AGenre) { return static_cast<TypeGenreRessource>(uint8_t(AGenre)); }

bool EstGroupeNTR(TypeGenreRessource AGenre) {
  return AGenre == TypeGenreRessource::Groupe || AGenre == TypeGenreRessource::Classe ||
         AGenre == TypeGenreRessource::TD || AGenre == TypeGenreRessource::Option;
}

// A reference read under "X when 0 or unknown" (AZeroGarde: 0 stays 0); X is
// asked for only when it is needed.
template <class F>
uint32_t IdentEnNumeroOuXNTR(TXiClientServeur_* ATable, uint32_t AIdent, bool AZeroGarde, Ptr<IResultat>& AErreur,
                             const TObject* AConvertie, F AX) {
  if (AIdent == 0 && AZeroGarde) return 0;
  const uint32_t numero = IdentEnNumero(ATable, AIdent, TypeRegleReference::RR_Tolerante, AErreur, AConvertie);
  return numero != 0 ? numero : AX();
}

// The identifiers of a 10.x or older teacher or room handed to the action.
template <class A>
void TransmettreIdentifiantsNTR(const TActionsLectureRessource& AActions, const A& AAncien, Ptr<IResultat>& AErreur) {
  const TypeGenreRessource genre = GenreNTR(AAncien.Genre);
  if (!AActions.ActionIdentifiants ||
      (genre != TypeGenreRessource::Professeur && genre != TypeGenreRessource::Salle))
    return;
  try {
    AActions.ActionIdentifiants->SetInfos(AAncien.IdentifiantConnexion, AAncien.IdentifiantCAS, AAncien.MotDePasse);
  } catch (const Exception& e) {
    // The row keeps no login; the reading goes on.
    AjouterErreurStockee(AErreur, Nouveau<TErreur>(e.Message()).get());
  }
}

// The export's name of an ordinal among ANoms ("" past them).
QString TexteEnumNTR(uint32_t AOrdinal, std::initializer_list<const char*> ANoms) {
  return AOrdinal < ANoms.size() ? QString::fromLatin1(ANoms.begin()[AOrdinal]) : QString();
}
QString GenreSQLNTR(uint32_t AGenre) {
  return TexteEnumNTR(AGenre, {"Professeur", "Groupe", "Classe", "TD", "Option", "Salle"});
}
QString ModeCalculHSSQLNTR(uint32_t AMode) { return TexteEnumNTR(AMode, {"AvecT3Min", "CalculReel"}); }
QString ProtectionSQLNTR(uint32_t AProtection) { return TexteEnumNTR(AProtection, {"AccesLibre", "AccesProtege"}); }
QString PeriodeZOLDeporteSQLNTR(uint32_t APeriode) { return TexteEnumNTR(APeriode, {"pesd_Jour", "pesd_Semaine"}); }
double NoteSeuilSQLNTR(uint16_t ANote) { return ValeurNoteEnReel(int16_t(ANote)); }

// An enumeration stored as its ordinal in 4 bytes (its low byte read).
template <class E>
E OrdinalLuNTR(uint32_t AOrdinal) {
  return static_cast<E>(uint8_t(AOrdinal));
}
template <class E>
uint32_t OrdinalEcritNTR(E AValeur) {
  return uint32_t(AValeur);
}
int32_t NombreSallesLuNTR(uint32_t ANombre) { return int32_t(ANombre); }
uint32_t NombreSallesEcritNTR(int32_t ANombre) { return uint32_t(ANombre); }

// A teacher's mobile calling code as the row keeps it (blanks trimmed, one
// leading "+" removed), and as it is written back (as it stands).
QString IndicatifLuNTR(QString AIndicatif) { return NormaliserIndicatif(AIndicatif); }
QString IndicatifEcritNTR(QString AIndicatif) { return AIndicatif; }

// --- the rows' conditions: the stored genre when reading, the row's when writing.

bool ProfesseurLuNTR(const TContexteStockage&, const TypeNetRessource& AEnr) {
  return GenreNTR(AEnr.Genre) == TypeGenreRessource::Professeur;
}
bool SalleLueNTR(const TContexteStockage&, const TypeNetRessource& AEnr) {
  return GenreNTR(AEnr.Genre) == TypeGenreRessource::Salle;
}
bool GroupeLuNTR(const TContexteStockage&, const TypeNetRessource& AEnr) { return EstGroupeNTR(GenreNTR(AEnr.Genre)); }
bool ClasseLueNTR(const TContexteStockage&, const TypeNetRessource& AEnr) {
  return GenreNTR(AEnr.Genre) == TypeGenreRessource::Classe;
}
// The e-mail: a teacher's in every layout, another genre's from 12.0.0 on.
bool EmailLuNTR(const TContexteStockage& AContexte, const TypeNetRessource& AEnr) {
  return ProfesseurLuNTR(AContexte, AEnr) || !AContexte.Descripteur->LectureSeule();
}
// The fixed telephone: a teacher's in every layout, a room's from 11.0.0 on.
bool TelephoneFixeLuNTR(const TContexteStockage& AContexte, const TypeNetRessource& AEnr) {
  const TypeGenreRessource genre = GenreNTR(AEnr.Genre);
  if (genre == TypeGenreRessource::Professeur) return true;
  if (genre != TypeGenreRessource::Salle) return false;
  const TClass* classe = &AContexte.Descripteur->ClassType();
  return classe != &TNetRessourceAvant_11_0_0::Class() && classe != &TNetRessourceAvant_10_0_0::Class();
}

bool ProfesseurEcritNTR(const TContexteStockage&, const TypeRessource& ARecord) {
  return ARecord.Genre == TypeGenreRessource::Professeur;
}
bool SalleEcriteNTR(const TContexteStockage&, const TypeRessource& ARecord) {
  return ARecord.Genre == TypeGenreRessource::Salle;
}
bool ProfesseurOuSalleEcritNTR(const TContexteStockage& AContexte, const TypeRessource& ARecord) {
  return ProfesseurEcritNTR(AContexte, ARecord) || SalleEcriteNTR(AContexte, ARecord);
}
// Every other genre (the groups, and a value past the six genres) writes the groups' fields.
bool AutreGenreEcritNTR(const TContexteStockage& AContexte, const TypeRessource& ARecord) {
  return !ProfesseurOuSalleEcritNTR(AContexte, ARecord);
}
bool ClasseEcriteNTR(const TContexteStockage&, const TypeRessource& ARecord) {
  return ARecord.Genre == TypeGenreRessource::Classe;
}

// --- rows of their own

// The first row: the stored genre's new-row defaults (the genre alone when
// the table is of another kind).
void LireGenreNTR(const TContexteStockage& AContexte, const TypeNetRessource& AEnr, TypeRessource& ARecord,
                  Ptr<IResultat>&) {
  const TypeGenreRessource genre = GenreNTR(AEnr.Genre);
  if (auto* ressources = dynamic_cast<TXiRessource*>(AContexte.Descripteur->Table()))
    ressources->InitialiserArticle(ARecord, genre);
  else ARecord.Genre = genre;
}
void EcrireGenreNTR(const TContexteStockage&, const TypeRessource& ARecord, TypeNetRessource& AEnr, Ptr<IResultat>&) {
  AEnr.Genre = uint32_t(ARecord.Genre);
}

// The defaults a reading falls back on (X), asked only when needed.
uint32_t SiteParDefautNTR(TXiSite& ASites) { return ASites.NumeroSiteParDefaut(TypeSitePour::spSalle); }
uint32_t CalendrierParDefautNTR(TXiCalendrier& ACalendriers) { return ACalendriers.NumeroCalendrierParDefaut(); }
uint32_t StatutDeReferenceNTR(TXiStatutProfesseur& AStatuts) {
  return AStatuts.StatutParRapport(cRapportStatutReferenceNTR);
}
uint32_t ProfilPredefiniNTR(TXiAutorisationProfesseur& AProfils) { return AProfils.NumeroProfilPredefini(); }

// The reference MN read into MX from the table T under "X when 0 or
// unknown" (AZeroGarde: 0 stays 0), X = D(table).
template <auto MN, auto MX, auto T, auto D, bool AZeroGarde>
void LireReferenceOuXNTR(const TContexteStockage& AContexte, const TypeNetRessource& AEnr, TypeRessource& ARecord,
                         Ptr<IResultat>& AErreur) {
  TTableDe<T>* table = AContexte.Base ? (AContexte.Base->*T)() : nullptr;
  ARecord.*MX = IdentEnNumeroOuXNTR(table, AEnr.*MN, AZeroGarde, AErreur, AContexte.Convertie,
                                    [table] { return table ? D(*table) : 0u; });
}
// Its row: read only (the table's Reference row beside it writes the field
// and carries its column).
template <auto MN, auto MX, auto T, auto D, bool AZeroGarde = false>
auto LueOuXNTR() {
  return Ligne<&LireReferenceOuXNTR<MN, MX, T, D, AZeroGarde>, nullptr, MN>();
}

// A room's site: the default site when 0 or unknown, both ways.
void LireSiteNTR(const TContexteStockage& AContexte, const TypeNetRessource& AEnr, TypeRessource& ARecord,
                 Ptr<IResultat>& AErreur) {
  LireReferenceOuXNTR<&TypeNetRessource::IdentSite, &TypeRessource::NumeroSite, &TBaseXiKS::XiSite, &SiteParDefautNTR,
                      false>(AContexte, AEnr, ARecord, AErreur);
}
void EcrireSiteNTR(const TContexteStockage& AContexte, const TypeRessource& ARecord, TypeNetRessource& AEnr,
                   Ptr<IResultat>& AErreur) {
  TXiSite* sites = AContexte.Base ? AContexte.Base->XiSite() : nullptr;
  AEnr.IdentSite = NumeroEnIdent(sites, ARecord.NumeroSite, TypeRegleReference::RR_DefautX, AErreur,
                                 AContexte.Convertie, sites ? SiteParDefautNTR(*sites) : 0);
}

// The last row: the maxima in the grid the base is opened with.
void TerminerLectureNTR(const TContexteStockage& AContexte, const TypeNetRessource&, TypeRessource& ARecord,
                        Ptr<IResultat>&) {
  if (const TGestionConversionGrilleHoraire* conversion = ConversionGrille(AContexte.Base))
    conversion->ConvertirMaximaRessource(ARecord.MaxHeuresJour, ARecord.MaxHeuresHebdo,
                                         ARecord.Genre == TypeGenreRessource::Professeur,
                                         ARecord.JoursParSemaineMaximum, ARecord.DemiJoursParSemaineMaximum);
}

// --- older layouts

// What every older layout completes: the telephone and the birth without
// what 12.0.0 added, a group's ECTS as a class by module without make-up.
template <class A>
void CompleterAvant12NTR(const A& AAncien, TypeNetRessource& ACourant) {
  ACourant.Telephone.Fixe = AAncien.Telephone.Fixe;
  ACourant.Telephone.Portable = AAncien.Telephone.Portable;
  ACourant.InfoNaissance.Date = AAncien.InfoNaissance.Date;
  ACourant.ECTSAttributionParModule = true;
  ACourant.ECTSAvecRattrapage = false;
  ACourant.ECTSNoteSeuilRattrapage = cSeuilRattrapageAncienNTR;
}

// Below 11.0.0 quotas were hundredths of an hour.
void QuotitesEnMinutesNTR(TypeNetRessource& ACourant) {
  for (int32_t* quotite : {&ACourant.QuotiteService, &ACourant.QuotiteT1, &ACourant.QuotiteT1MaxHebdo,
                           &ACourant.QuotiteT1MaxCycle, &ACourant.QuotiteT2, &ACourant.QuotiteT3,
                           &ACourant.QuotiteMensuelle})
    *quotite = TCustomTime::CentihourToMinute(*quotite);
}

// Below 11.0.0 a class gets the default templates.
void MaquettesParDefautNTR(TBaseXiKS* ABase, TypeRessource& ARecord) {
  if (ARecord.Genre != TypeGenreRessource::Classe) return;
  ARecord.NumeroMaquetteReleve =
      ABase && ABase->XiMaquetteReleve() ? ABase->XiMaquetteReleve()->NumeroMaquetteParDefaut() : 0;
  ARecord.NumeroMaquetteBulletin =
      ABase && ABase->XiMaquetteBulletin() ? ABase->XiMaquetteBulletin()->NumeroMaquetteParDefaut() : 0;
}

}  // namespace net_table_ressource

using namespace net_table_ressource;

// --- resources -----------------------------------------------------------------------

// The rows run in the order of the writing (its errors chain in that order;
// the reading's references are all lenient). A row of a genre's own field is
// read under the stored genre and written under the row's: teachers, rooms,
// then the groups (written by every other genre).
const auto& TNetRessource::Colonnes() {
  using N = TypeNetRessource;
  using X = TypeRessource;
  using NT = TypeNetTelephoneProfesseur;
  using XT = TypeTelephoneProfesseur;
  using NP = TypeNetTelephonePortable;
  using XP = TypeTelephonePortable;
  using NN = TypeNetInfoNaissanceProfesseur;
  using XN = TypeInfoNaissanceProfesseur;
  using enum TypeRegleReference;
  constexpr auto professeur = &ProfesseurLuNTR;
  constexpr auto professeurEcrit = &ProfesseurEcritNTR;
  constexpr auto salle = &SalleLueNTR;
  constexpr auto salleEcrite = &SalleEcriteNTR;
  constexpr auto groupe = &GroupeLuNTR;
  constexpr auto autreEcrit = &AutreGenreEcritNTR;
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_RESSOURCE")
          .Index("IX_KAL_RESSOURCE", "GENRE, NOM, PRENOM, CODE", false)
          .Colonnes("IDENT, IDENTIFIANTCONNEXION, IDENTIFIANT, IDENTIFIANTCAS, NOM, LIBELLELONG, CODE, EFFECTIFSAISI, "
                    "ESTPUBLIE, MAXHEURESJOUR, MAXHEURESHEBDO, DOMAINEMODIFIE, IDENTPROPRIETAIRE, GENRE, "
                    "QUOTITESERVICE, QUOTITET1, QUOTITET1MAXHEBDO, QUOTITET1MAXCYCLE, QUOTITET2, QUOTITET3, "
                    "NOMBREMOISDETRAVAIL, QUOTITEMENSUELLE, MODECALCULHS, IDENTCIVILITE, IDENTSTATUT, PRENOM, EMAIL, "
                    "NOMJF, ADRESSE1, ADRESSE2, ADRESSE3, ADRESSE4, CODEPOSTAL, IDENTLIEU, IDENTPAYS, IDENTPROVINCE, "
                    "TELEPHONEFIXE, TELEPHONEPORTABLEINDICATIF, TELEPHONEPORTABLENUMERO, TELEPHONEBUREAU, "
                    "INFONAISSANCEDATE, IDENTNAISSLIEU, IDENTCALENDRIER, LIENSSELONELEVES, NOMBRESALLES, PROTECTION, "
                    "IDENTSITE, JOURSPARANMAXIMUM, JOURSPARSEMAINEMAXIMUM, DEMIJOURSPARSEMAINEMAXIMUM, "
                    "AVECRECEPTIONSMS, AVECRECEPTIONEMAIL, ACCESSIBLEALARESERVATION, COULEUR, IDENTCOUTHORAIRE, "
                    "PERIODEZOLDEPORTESALLE, MEMO, CODEFISCAL, IDENTMAQRELEVE, IDENTMAQBULLETIN, IDENTPHOTO, "
                    "IDENTAUTORISATION, ECTSATTRIBUTIONMODULE, ECTSAVECRATTRAPAGE, ECTSNOTESEUILRATTRAPAGE")
          .Cles("FK_RESSOURCECIVILITE, FK_RESSOURCESTATUT, FK_RESSOURCELIEU, FK_RESSOURCEPAYS, FK_RESSOURCEPROVINCE, "
                "FK_RESSOURCELIEUNAISS, FK_RESSOURCECALENDRIER, FK_RESSOURCESITE, FK_RESSOURCEPROPRIETAIRE, "
                "FK_RESSOURCECOUTHORAIRE, FK_RESSOURCEMAQBULLETIN, FK_RESSOURCEMAQRELEVE, FK_RESSOURCEPHOTO, "
                "FK_RESSOURCEAUTORISATION"),
      // Read first: the genre's new-row defaults.
      Ligne<&LireGenreNTR, &EcrireGenreNTR, &N::Genre>(),
      ColonneSeule<&N::Genre>(SqlTexte("GENRE", 50, &GenreSQLNTR)),
      Ident<&N::Ident, &X::Ident>("PK_KAL_RESSOURCE"),
      ColonneVide(SqlTexte("IDENTIFIANTCONNEXION", 80)),  // no stored field fills them
      ColonneVide(SqlTexte("IDENTIFIANTCAS", 80)),
      Copie<&N::Identifiant, &X::Identifiant>(SqlTexte("IDENTIFIANT", 80)),
      Copie<&N::Nom, &X::Nom>(SqlTexte("NOM", 50)),
      Copie<&N::LibelleLong, &X::LibelleLong>(SqlTexte("LIBELLELONG", 73)),
      Copie<&N::Code, &X::Code>(SqlTexte("CODE", 16)),
      Copie<&N::EffectifSaisi, &X::EffectifSaisi>(SqlEntier("EFFECTIFSAISI")),
      Copie<&N::EstPublie, &X::EstPublie>(SqlBooleen("ESTPUBLIE")),
      Copie<&N::MaxHeuresJour, &X::MaxHeuresJour>(SqlEntier("MAXHEURESJOUR")),
      Copie<&N::MaxHeuresHebdo, &X::MaxHeuresHebdo>(SqlEntier("MAXHEURESHEBDO")),
      Copie<&N::DomaineModifie, &X::DomaineModifie>(SqlDomaine("DOMAINEMODIFIE")),
      Si<&EmailLuNTR, nullptr>(Copie<&N::Email, &X::Email>(SqlTexte("EMAIL", 100))),
      Si<nullptr, professeurEcrit>(Copie<&N::Prenom, &X::Prenom>(SqlTexte("PRENOM", 30))),
      FixeLu<&X::NumeroCalendrier>(0),
      FixeLu<&X::Protection>(TypeProtectionAcces::AccesLibre),
      Reference<&N::IdentProprietaire, &X::Proprietaire, &TBaseXiKS::XiCopieUtilisateur>(
          RR_Tolerante, RR_Optionnelle, SqlReference("IDENTPROPRIETAIRE"),
          Cle("FK_RESSOURCEPROPRIETAIRE", "TXiCopieUtilisateur")),
      // Teachers.
      Si<professeur, professeurEcrit>(Copie<&N::NomJF, &X::NomJF>(SqlTexte("NOMJF", 50))),
      Si<professeur, professeurEcrit>(Copie<&N::QuotiteService, &X::QuotiteService>(SqlEntier("QUOTITESERVICE"))),
      Si<professeur, professeurEcrit>(Copie<&N::QuotiteT1, &X::QuotiteT1>(SqlEntier("QUOTITET1"))),
      Si<professeur, professeurEcrit>(
          Copie<&N::QuotiteT1MaxHebdo, &X::QuotiteT1MaxHebdo>(SqlEntier("QUOTITET1MAXHEBDO"))),
      Si<professeur, professeurEcrit>(
          Copie<&N::QuotiteT1MaxCycle, &X::QuotiteT1MaxCycle>(SqlEntier("QUOTITET1MAXCYCLE"))),
      Si<professeur, professeurEcrit>(Copie<&N::QuotiteT2, &X::QuotiteT2>(SqlEntier("QUOTITET2"))),
      Si<professeur, professeurEcrit>(Copie<&N::QuotiteT3, &X::QuotiteT3>(SqlEntier("QUOTITET3"))),
      Si<professeur, professeurEcrit>(
          Copie<&N::QuotiteMensuelle, &X::QuotiteMensuelle>(SqlEntier("QUOTITEMENSUELLE"))),
      Si<professeur, professeurEcrit>(
          Copie<&N::NombreMoisDeTravail, &X::NombreMoisDeTravail>(SqlEntier("NOMBREMOISDETRAVAIL"))),
      Si<professeur, professeurEcrit>(
          Conversion<&N::ModeCalculHS, &X::ModeCalculHS, &OrdinalLuNTR<TypeModeCalculHS>,
                     &OrdinalEcritNTR<TypeModeCalculHS>>(SqlTexte("MODECALCULHS", 50, &ModeCalculHSSQLNTR))),
      Si<&TelephoneFixeLuNTR, &ProfesseurOuSalleEcritNTR>(
          SousRecord<&N::Telephone, &X::Telephone>(Copie<&NT::Fixe, &XT::Fixe>(SqlTexte("TELEPHONEFIXE", 20)))),
      Si<professeur, professeurEcrit>(SousRecord<&N::Telephone, &X::Telephone>(
          SousRecord<&NT::Portable, &XT::Portable>(
              Conversion<&NP::Indicatif, &XP::Indicatif, &IndicatifLuNTR, &IndicatifEcritNTR>(
                  SqlTexte("TELEPHONEPORTABLEINDICATIF", 20)),
              Copie<&NP::Numero, &XP::Numero>(SqlTexte("TELEPHONEPORTABLENUMERO", 20))),
          Copie<&NT::Bureau, &XT::Bureau>(SqlTexte("TELEPHONEBUREAU", 20)))),
      Si<professeur, professeurEcrit>(
          SousRecord<&N::InfoNaissance, &X::InfoNaissance>(Copie<&NN::Date, &XN::Date>(SqlDate("INFONAISSANCEDATE")))),
      Si<professeur, professeurEcrit>(
          Copie<&N::JoursParAnMaximum, &X::JoursParAnMaximum>(SqlEntier("JOURSPARANMAXIMUM"))),
      Si<professeur, professeurEcrit>(
          Copie<&N::JoursParSemaineMaximum, &X::JoursParSemaineMaximum>(SqlEntier("JOURSPARSEMAINEMAXIMUM"))),
      Si<professeur, professeurEcrit>(Copie<&N::DemiJoursParSemaineMaximum, &X::DemiJoursParSemaineMaximum>(
          SqlEntier("DEMIJOURSPARSEMAINEMAXIMUM"))),
      Si<professeur, professeurEcrit>(
          Copie<&N::AvecReceptionSMS, &X::AvecReceptionSMS>(SqlBooleen("AVECRECEPTIONSMS"))),
      Si<professeur, professeurEcrit>(
          Copie<&N::AvecReceptionEMAIL, &X::AvecReceptionEMAIL>(SqlBooleen("AVECRECEPTIONEMAIL"))),
      Si<professeur, professeurEcrit>(AdresseStockee<&N::Adresse, &X::Adresse>(
          RR_Tolerante, RR_Optionnelle, 8, Cle("FK_RESSOURCELIEU", "TXiLieu"), Cle("FK_RESSOURCEPAYS", "TXiPays"),
          Cle("FK_RESSOURCEPROVINCE", "TXiProvince"))),
      Si<professeur, professeurEcrit>(Reference<&N::IdentCivilite, &X::NumeroCivilite, &TBaseXiKS::XiCivilite>(
          RR_Tolerante, RR_Obligatoire, SqlReference("IDENTCIVILITE"), Cle("FK_RESSOURCECIVILITE", "TXiCivilite"))),
      Si<professeur, false>(LueOuXNTR<&N::IdentStatut, &X::NumeroStatut, &TBaseXiKS::XiStatutProfesseur,
                                      &StatutDeReferenceNTR, true>()),
      Si<false, professeurEcrit>(Reference<&N::IdentStatut, &X::NumeroStatut, &TBaseXiKS::XiStatutProfesseur>(
          RR_Tolerante, RR_Optionnelle, SqlReference("IDENTSTATUT"), Cle("FK_RESSOURCESTATUT", "TXiStatutProfesseur"))),
      Si<professeur, professeurEcrit>(SousRecord<&N::InfoNaissance, &X::InfoNaissance>(
          Reference<&NN::IdentLieu, &XN::NumeroLieu, &TBaseXiKS::XiLieu>(
              RR_Tolerante, RR_Obligatoire, SqlReference("IDENTNAISSLIEU"), Cle("FK_RESSOURCELIEUNAISS", "TXiLieu")))),
      Si<professeur, professeurEcrit>(Reference<&N::IdentPhoto, &X::NumeroPhoto, &TBaseXiKS::XiFichierExterne>(
          RR_Tolerante, RR_Optionnelle, SqlReference("IDENTPHOTO"), Cle("FK_RESSOURCEPHOTO", "TXiFichierExterne"))),
      Si<professeur, false>(LueOuXNTR<&N::IdentAutorisation, &X::NumeroAutorisation,
                                      &TBaseXiKS::XiAutorisationProfesseur, &ProfilPredefiniNTR>()),
      Si<false, professeurEcrit>(
          Reference<&N::IdentAutorisation, &X::NumeroAutorisation, &TBaseXiKS::XiAutorisationProfesseur>(
              RR_Tolerante, RR_Obligatoire, SqlReference("IDENTAUTORISATION"),
              Cle("FK_RESSOURCEAUTORISATION", "TXiAutorisationProfesseur"))),
      // Rooms.
      Si<salle, salleEcrite>(Conversion<&N::NombreSalles, &X::NombreSalles, &NombreSallesLuNTR, &NombreSallesEcritNTR>(
          SqlCardinal("NOMBRESALLES"))),
      Si<salle, salleEcrite>(Conversion<&N::Protection, &X::Protection, &OrdinalLuNTR<TypeProtectionAcces>,
                                        &OrdinalEcritNTR<TypeProtectionAcces>>(
          SqlTexte("PROTECTION", 50, &ProtectionSQLNTR))),
      Si<salle, salleEcrite>(Copie<&N::AccessibleALaReservation, &X::AccessibleALAReservation>(
          SqlBooleen("ACCESSIBLEALARESERVATION"))),
      Si<salle, salleEcrite>(Ligne<&LireSiteNTR, &EcrireSiteNTR, &N::IdentSite>()),
      ColonneSeule<&N::IdentSite>(SqlReference("IDENTSITE"), Cle("FK_RESSOURCESITE", "TXiSite")),
      // Groups.
      Si<groupe, autreEcrit>(Copie<&N::LiensSelonEleves, &X::LiensSelonEleves>(SqlBooleen("LIENSSELONELEVES"))),
      Si<groupe, autreEcrit>(Copie<&N::Couleur, &X::Couleur>(SqlCouleur("COULEUR"))),
      Si<groupe, autreEcrit>(
          Copie<&N::ECTSAttributionParModule, &X::ECTSAttributionParModule>(SqlBooleen("ECTSATTRIBUTIONMODULE"))),
      Si<groupe, autreEcrit>(Copie<&N::ECTSAvecRattrapage, &X::ECTSAvecRattrapage>(SqlBooleen("ECTSAVECRATTRAPAGE"))),
      Si<groupe, autreEcrit>(Copie<&N::ECTSNoteSeuilRattrapage, &X::ECTSNoteSeuilRattrapage>(
          SqlReel("ECTSNOTESEUILRATTRAPAGE", &NoteSeuilSQLNTR))),
      Si<groupe, false>(LueOuXNTR<&N::IdentCalendrier, &X::NumeroCalendrier, &TBaseXiKS::XiCalendrier,
                                  &CalendrierParDefautNTR>()),
      Si<false, autreEcrit>(Reference<&N::IdentCalendrier, &X::NumeroCalendrier, &TBaseXiKS::XiCalendrier>(
          RR_Tolerante, RR_Optionnelle, SqlReference("IDENTCALENDRIER"), Cle("FK_RESSOURCECALENDRIER", "TXiCalendrier"))),
      // Every genre.
      Reference<&N::CoutHoraire, &X::CoutHoraire, &TBaseXiKS::XiCoutHoraire>(
          RR_Tolerante, RR_Optionnelle, SqlReference("IDENTCOUTHORAIRE"), Cle("FK_RESSOURCECOUTHORAIRE", "TXiCoutHoraire")),
      Conversion<&N::PeriodeZOLDeporte, &X::PeriodeZOLDeporte, &OrdinalLuNTR<TypePeriodeZOLDeporte>,
                 &OrdinalEcritNTR<TypePeriodeZOLDeporte>>(
          SqlTexte("PERIODEZOLDEPORTESALLE", 50, &PeriodeZOLDeporteSQLNTR)),
      Copie<&N::Memo, &X::Memo>(SqlTexte("MEMO", 255)),
      Copie<&N::CodeFiscal, &X::CodeFiscal>(SqlTexte("CODEFISCAL", 16)),
      // Classes.
      Si<&ClasseLueNTR, &ClasseEcriteNTR>(
          Reference<&N::IdentMaquetteReleve, &X::NumeroMaquetteReleve, &TBaseXiKS::XiMaquetteReleve>(
              RR_Tolerante, RR_Optionnelle, SqlReference("IDENTMAQRELEVE"),
              Cle("FK_RESSOURCEMAQRELEVE", "TXiMaquetteReleve"))),
      Si<&ClasseLueNTR, &ClasseEcriteNTR>(
          Reference<&N::IdentMaquetteBulletin, &X::NumeroMaquetteBulletin, &TBaseXiKS::XiMaquetteBulletin>(
              RR_Tolerante, RR_Optionnelle, SqlReference("IDENTMAQBULLETIN"),
              Cle("FK_RESSOURCEMAQBULLETIN", "TXiMaquetteBulletin"))),
      // Read last: the maxima in the grid the base is opened with.
      Ligne<&TerminerLectureNTR, nullptr>());
  return colonnes;
}
template class TNetXiKSColonnes<TNetRessource, TypeRessource, TypeNetRessource>;

// --- older layouts of resources ------------------------------------------------------

QStringList TNetRessourceAvant_12_0_0::ChampsDifferents() {
  return {QStringLiteral("HorsEnseignement"), QStringLiteral("Telephone"), QStringLiteral("InfoNaissance")};
}
// Read as a row of that age had them (CompleterAvant12NTR; the others empty or 0).
QStringList TNetRessourceAvant_12_0_0::ChampsCompletes() {
  return {QStringLiteral("Telephone"),          QStringLiteral("InfoNaissance"),
          QStringLiteral("CodeFiscal"),         QStringLiteral("IdentPhoto"),
          QStringLiteral("IdentAutorisation"),  QStringLiteral("ECTSAttributionParModule"),
          QStringLiteral("ECTSAvecRattrapage"), QStringLiteral("ECTSNoteSeuilRattrapage")};
}
void TNetRessourceAvant_12_0_0::Completer(const TypeNetRessourceAvant_12_0_0& AAncien, TypeNetRessource& ACourant,
                                          Ptr<IResultat>&) {
  CompleterAvant12NTR(AAncien, ACourant);
}
template class TNetXiKSAncien<TNetRessourceAvant_12_0_0, TNetRessource, TypeNetRessourceAvant_12_0_0>;

QStringList TNetRessourceAvant_11_0_0::ChampsDifferents() {
  return TNetRessourceAvant_12_0_0::ChampsDifferents()
         << QStringLiteral("IdentifiantConnexion") << QStringLiteral("IdentifiantCAS")
         << QStringLiteral("TauxOccupation") << QStringLiteral("MotDePasse");
}
// As 11.x, and the period of a remote room (the day) and the memo (empty).
QStringList TNetRessourceAvant_11_0_0::ChampsCompletes() {
  return TNetRessourceAvant_12_0_0::ChampsCompletes() << QStringLiteral("PeriodeZOLDeporte") << QStringLiteral("Memo");
}
void TNetRessourceAvant_11_0_0::Completer(const TypeNetRessourceAvant_11_0_0& AAncien, TypeNetRessource& ACourant,
                                          Ptr<IResultat>&) {
  CompleterAvant12NTR(AAncien, ACourant);
  QuotitesEnMinutesNTR(ACourant);
}
void TNetRessourceAvant_11_0_0::ApresLectureArticle(const TypeNetRessourceAvant_11_0_0& AAncien,
                                                    const TypeNetRessource&, TypeRessource& ARecord,
                                                    Ptr<IResultat>& AErreur) {
  MaquettesParDefautNTR(BaseXiKS(), ARecord);
  TransmettreIdentifiantsNTR(*this, AAncien, AErreur);
}
template class TNetXiKSAncien<TNetRessourceAvant_11_0_0, TNetRessource, TypeNetRessourceAvant_11_0_0>;

QStringList TNetRessourceAvant_10_0_0::ChampsDifferents() {
  return TNetRessourceAvant_11_0_0::ChampsDifferents() << QStringLiteral("EmailResponsable");
}
// As 10.x, and no hourly cost (0).
QStringList TNetRessourceAvant_10_0_0::ChampsCompletes() {
  return TNetRessourceAvant_11_0_0::ChampsCompletes() << QStringLiteral("CoutHoraire");
}
void TNetRessourceAvant_10_0_0::Completer(const TypeNetRessourceAvant_10_0_0& AAncien, TypeNetRessource& ACourant,
                                          Ptr<IResultat>&) {
  CompleterAvant12NTR(AAncien, ACourant);
  QuotitesEnMinutesNTR(ACourant);
}
void TNetRessourceAvant_10_0_0::ApresLectureArticle(const TypeNetRessourceAvant_10_0_0& AAncien,
                                                    const TypeNetRessource&, TypeRessource& ARecord,
                                                    Ptr<IResultat>& AErreur) {
  MaquettesParDefautNTR(BaseXiKS(), ARecord);
  // The managers before the identifiers, as the actions run.
  if (ActionLogisticien && GenreNTR(AAncien.Genre) == TypeGenreRessource::Salle)
    ActionLogisticien->SetInfos(AAncien.EmailResponsable);
  TransmettreIdentifiantsNTR(*this, AAncien, AErreur);
}
template class TNetXiKSAncien<TNetRessourceAvant_10_0_0, TNetRessource, TypeNetRessourceAvant_10_0_0>;

// --- post-read actions ---------------------------------------------------------------

void TActionPLAIdentifiantsRessourceAvant11_0_0::SetInfos(const QString& AIdentifiantConnexion,
                                                         const QString& AIdentifiantCAS, const QString& AMotDePasse) {
  FIdentifiantConnexion.SetValeurEnClair(AIdentifiantConnexion);
  FIdentifiantCAS.SetValeurEnClair(AIdentifiantCAS);
  FMotDePasse.SetValeurEnClair(AMotDePasse);
  Activer();
}

void TActionPLAIdentifiantsRessourceAvant11_0_0::Executer(uint32_t ANumero, Ptr<IResultat>&) {
  TBaseXiKS* base = BaseXiKS();
  TXiRessource* ressources = base ? base->XiRessource() : nullptr;
  TXiAuthentifiant* authentifiants = base ? base->XiAuthentifiant() : nullptr;
  const Ptr<IServiceAuthentifiant> service = ServiceAuthentifiant(base);
  if (!ressources || !authentifiants || !service || !ressources->ArticleExiste(ANumero)) return;
  const TypeRessource r = ressources->Lire(ANumero);
  const bool professeur = r.Genre == TypeGenreRessource::Professeur;
  const TypeGenreConnexion connexion =
      professeur ? TypeGenreConnexion::GConnex_Professeur : TypeGenreConnexion::GConnex_Salle;

  QString clair;
  if (professeur) clair = FIdentifiantConnexion.GetValeurEnClair();
  if (clair.isEmpty()) clair = r.Nom;
  QString unique;
  authentifiants->LoginUnique(clair, connexion, unique);
  EffacerTexteClair(clair);
  TypeLoginChiffre login;
  login.SetValeurEnClair(unique);
  EffacerTexteClair(unique);
  TypeMotDePasseChiffre motDePasse = FMotDePasse;
  if (!professeur) {
    // A room gets a new password: its stored login and password are not used.
    QString aleatoire = MotDePasseAleatoireKS(base);
    motDePasse.SetValeurEnClair(aleatoire);
    EffacerTexteClair(aleatoire);
  }
  uint32_t cree = 0;
  service->Creer(ANumero, connexion, TypeGenreAuthentifiant::GAut_Net, login, motDePasse, cree);
  service->ModifierMasquerMotDePasse(cree, true);
  if (professeur && !FIdentifiantCAS.FValeurChiffree.isEmpty()) {
    QString cas = FIdentifiantCAS.GetValeurEnClair();
    const bool vide = cas.isEmpty();
    EffacerTexteClair(cas);
    if (!vide) service->Creer(ANumero, connexion, TypeGenreAuthentifiant::GAut_CAS, FIdentifiantCAS, {}, cree);
  }
}

void TActionPLACreationLogisticienDepuisEmailResponsableSalle::SetInfos(const QString& AEmailResponsable) {
  FEmailResponsable = AEmailResponsable;
  Activer();
}

QStringList TActionPLACreationLogisticienDepuisEmailResponsableSalle::Adresses(const QString& ATexte) {
  // Each part trimmed as it stands: a ";" not followed by a blank loses no
  // character of the next address.
  QStringList adresses;
  for (const QString& partie : ATexte.split(u';')) {
    const QString adresse = Trim(partie);
    if (!adresse.isEmpty()) adresses << adresse;
  }
  return adresses;
}

void TActionPLACreationLogisticienDepuisEmailResponsableSalle::Executer(uint32_t ANumero, Ptr<IResultat>&) {
  TBaseXiKS* base = BaseXiKS();
  TXiPersonnel* personnels = base ? base->XiPersonnel() : nullptr;
  TXiRelationLogisticienSalle* liens = base ? base->XiRelationLogisticienSalle() : nullptr;
  TXiAuthentifiant* authentifiants = base ? base->XiAuthentifiant() : nullptr;
  if (!personnels || !liens) return;
  for (const QString& adresse : Adresses(FEmailResponsable)) {
    const qsizetype arobase = adresse.indexOf(u'@');
    const QString nom = arobase < 0 ? adresse : adresse.left(arobase);
    try {
      uint32_t logisticien = 0;
      for (uint32_t numero : personnels->Numeros())
        if (personnels->Lire(numero).Nom == nom) {
          logisticien = numero;
          break;
        }
      if (logisticien == 0) {
        TypePersonnel p;
        personnels->InitialiserNouvelArticle(p);
        p.Genre = TypeGenrePersonnel::GP_Appariteur;
        p.NoTableExterne = 0;
        p.EspacePNet = TypeEspaceDuruvOvo::EPN_Appariteur;
        p.NumeroCivilite = 0;
        p.Nom = nom;
        p.Prenoms.clear();
        p.Email = adresse;
        logisticien = personnels->CreerArticle(p);
        if (logisticien == 0) continue;
        const Ptr<IServiceAuthentifiant> service = ServiceAuthentifiant(base);
        if (service && authentifiants) {
          QString unique;
          authentifiants->LoginUnique(nom, TypeGenreConnexion::GConnex_Personnel, unique);
          TypeLoginChiffre login;
          login.SetValeurEnClair(unique);
          QString aleatoire = MotDePasseAleatoireKS(base);
          TypeMotDePasseChiffre motDePasse;
          motDePasse.SetValeurEnClair(aleatoire);
          EffacerTexteClair(aleatoire);
          uint32_t cree = 0;
          service->Creer(logisticien, TypeGenreConnexion::GConnex_Personnel, TypeGenreAuthentifiant::GAut_Net, login,
                         motDePasse, cree);
          service->ModifierMasquerMotDePasse(cree, true);
        }
      }
      TypeRelationLogisticienSalle lien;
      liens->InitialiserNouvelArticle(lien);
      lien.NumeroLogisticien = logisticien;
      lien.NumeroSalle = ANumero;
      liens->CreerArticle(lien);
    } catch (const Exception&) {
      // This address is abandoned; the next one follows.
    }
  }
}

QString MotDePasseAleatoireKS(TBaseXiKS* ABase) {
  uint32_t longueur = ABase && ABase->XiPublicationSurInternet() ? ABase->XiPublicationSurInternet()->LongueurMotDePasse() : 0;
  if (longueur == 0) longueur = 8;
  const int32_t nombre = int32_t(std::min<uint32_t>(longueur, uint32_t(std::numeric_limits<int32_t>::max())));
  return TCustomCodage::GetRandomString(nombre, true, {TypePwdChar::tcNum, TypePwdChar::tcMin, TypePwdChar::tcMaj}, {});
}

// --- post-table converters ----------------------------------------------------------

void TCreationArticlesInitiauxApresTable::TraiterPostTable(const TClass*, Ptr<IResultat>& AErreur) {
  AErreur = nullptr;
  if (!FBase) return;
  for (const TClass* table : FTables) FBase->CreerArticlesInitiaux(table, false);
}

TCreationEntetesParDefaut::TCreationEntetesParDefaut(TBaseXiKS* ABase)
    : TCreationArticlesInitiauxApresTable(ABase, {&TXiEntete::Class()}) {}
TCreationMaquettesParDefautBulletinEtReleve::TCreationMaquettesParDefautBulletinEtReleve(TBaseXiKS* ABase)
    : TCreationArticlesInitiauxApresTable(ABase, {&TXiMaquetteBulletin::Class(), &TXiMaquetteReleve::Class()}) {}
TCreationAutorisationProfesseurParDefaut::TCreationAutorisationProfesseurParDefaut(TBaseXiKS* ABase)
    : TCreationArticlesInitiauxApresTable(ABase, {&TXiAutorisationProfesseur::Class()}) {}

// --- curricula of resources ------------------------------------------------------------

const auto& TNetRessourceCursus::Colonnes() {
  using N = TypeNetRessourceCursus;
  using X = TypeRessourceCursus;
  using enum TypeRegleReference;
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_RESSOURCECURSUS").Index("IX_KAL_RESSOURCECURSUS", "IDENTRESSOURCE, IDENTCURSUS, IDENTPERIODE"),
      Ident<&N::Ident, &X::Ident>("PK_KAL_RESSOURCECURSUS"),
      Reference<&N::IdentRessource, &X::NumeroRessource, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTRESSOURCE", NonNul),
          Cle("FK_RESSOURCECURSUSRESS", "TXiRessource")),
      Reference<&N::IdentCursus, &X::NumeroCursus, &TBaseXiKS::XiCursus>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTCURSUS", NonNul), Cle("FK_RESSOURCECURSUSCURS", "TXiCursus")),
      Reference<&N::IdentPeriodeCalendrier, &X::NumeroPeriode, &TBaseXiKS::XiPeriode>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTPERIODE"), Cle("FK_RESSOURCECURSUSCALEN", "TXiPeriode")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRessourceCursus, TypeRessourceCursus, TypeNetRessourceCursus>;

void TNetRessourceCursusAvant11_0_0::ApresLectureArticle(const TypeNetRessourceCursusAvant11_0_0& AAncien,
                                                         const TypeNetRessourceCursus&, TypeRessourceCursus& ARecord,
                                                         Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  ARecord.NumeroPeriode = 0;
  if (AAncien.PeriodeCalendrier == 0) return;
  const uint32_t calendrier = IdentEnNumero(base ? base->XiCalendrier() : nullptr, AAncien.IdentCalendrier,
                                            TypeRegleReference::RR_Obligatoire, AErreur, TableConvertie());
  if (calendrier != 0 && base && base->XiPeriode())
    ARecord.NumeroPeriode = base->XiPeriode()->NumeroParCalendrierEtOrdre(calendrier, AAncien.PeriodeCalendrier);
}
template class TNetXiKSAncien<TNetRessourceCursusAvant11_0_0, TNetRessourceCursus, TypeNetRessourceCursusAvant11_0_0>;

// --- resources of past years -------------------------------------------------------------

const auto& TNetRessourceHistorique::Colonnes() {
  using N = TypeNetRessourceHistorique;
  using X = TypeRessourceHistorique;
  static const auto colonnes = ColonnesStockees<X, N>(
      SansSQL(), Copie<&N::Ident, &X::Ident>(), Copie<&N::Genre, &X::Genre>(), Copie<&N::Code, &X::Code>(),
      Copie<&N::Nom, &X::Nom>(), Copie<&N::Prenom, &X::Prenom>(),
      Copie<&N::ECTSAttributionParModule, &X::ECTSAttributionParModule>(),
      Copie<&N::ECTSAvecRattrapage, &X::ECTSAvecRattrapage>(),
      Copie<&N::ECTSNoteSeuilRattrapage, &X::ECTSNoteSeuilRattrapage>());
  return colonnes;
}
template class TNetXiKSColonnes<TNetRessourceHistorique, TypeRessourceHistorique, TypeNetRessourceHistorique>;

// --- instanciators -----------------------------------------------------------------------

// The descriptor of the file's layout, its initial-rows manager, then by
// the data version: the room managers' action (below 10.0.0), the
// identifiers' action (below 11.0.0) and, with a converters' dictionary,
// the post-table converters (letterheads and templates after the
// civilities below 10.0.0, templates after the letterheads from 10.0.0 to
// below 11.0.0, teacher profiles after the civilities below 12.0.0).
TNetXi* TInstanciateurRessource::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur = InstancierTableKS<TInstanciateurRessource, TNetRessource>(ANetBase, ALigne);
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  if (!base) return descripteur;
  base->DeclarerGestionnaireArticlesInitiaux(TXiRessource::Class(),
                                             Nouveau<TGestionnaireArticlesInitiauxRessource>(base).get());
  const TypeVersion version = ANetBase->GetVersionDonnees();
  const bool avant10 = version < TypeVersion{10, 0, 0};
  const bool avant11 = version < TypeVersion{11, 0, 0};
  const bool avant12 = version < TypeVersion{12, 0, 0};
  if (auto* actions = dynamic_cast<TActionsLectureRessource*>(descripteur)) {
    if (avant10) {
      auto action = std::make_unique<TActionPLACreationLogisticienDepuisEmailResponsableSalle>(base);
      actions->ActionLogisticien = action.get();
      descripteur->AjouterActionPostLecture(std::move(action));
    }
    if (avant11) {
      auto action = std::make_unique<TActionPLAIdentifiantsRessourceAvant11_0_0>(base);
      actions->ActionIdentifiants = action.get();
      descripteur->AjouterActionPostLecture(std::move(action));
    }
  }
  if (TDictionnaireConvertisseurs* convertisseurs = ANetBase->Convertisseurs()) {
    if (avant10) {
      convertisseurs->AjouterConvertisseurPostTable(QStringLiteral("CreationEnteteParDefaut"),
                                                    NouveauDetenu<TCreationEntetesParDefaut>(base),
                                                    {&TXiCivilite::Class()});
      convertisseurs->AjouterConvertisseurPostTable(QStringLiteral("CreationMaquettesParDefautBulletinEtReleve"),
                                                    NouveauDetenu<TCreationMaquettesParDefautBulletinEtReleve>(base),
                                                    {&TXiCivilite::Class()});
    } else if (avant11) {
      convertisseurs->AjouterConvertisseurPostTable(QStringLiteral("CreationMaquettesParDefautBulletinEtReleve"),
                                                    NouveauDetenu<TCreationMaquettesParDefautBulletinEtReleve>(base),
                                                    {&TXiEntete::Class()});
    }
    if (avant12)
      convertisseurs->AjouterConvertisseurPostTable(QStringLiteral("CreationAutorisationProfesseurParDefaut"),
                                                    NouveauDetenu<TCreationAutorisationProfesseurParDefaut>(base),
                                                    {&TXiCivilite::Class()});
  }
  return descripteur;
}

TNetXi* TInstanciateurRessourceCursus::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRessourceCursus, TNetRessourceCursus>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRessourceHistorique::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRessourceHistorique, TNetRessourceHistorique>(ANetBase, ALigne);
}

KS_CLASSE_DEFINIE(TActionPLAIdentifiantsRessourceAvant11_0_0)
KS_CLASSE_DEFINIE(TActionPLACreationLogisticienDepuisEmailResponsableSalle)
KS_CLASSE_DEFINIE(TCreationArticlesInitiauxApresTable)
KS_CLASSE_DEFINIE(TCreationEntetesParDefaut)
KS_CLASSE_DEFINIE(TCreationMaquettesParDefautBulletinEtReleve)
KS_CLASSE_DEFINIE(TCreationAutorisationProfesseurParDefaut)
KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxRessource)

}  // namespace ks
