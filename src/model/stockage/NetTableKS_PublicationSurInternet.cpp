/*
 * Stores the tree of variables that controls what is published on the Internet, and brings it in
 * line with a default tree. A row is found by its parent, name and index, and holds a typed value
 * as text with a published and a modified flag. Instancier registers the handler; its pass walks
 * the default tree, creates or updates each row and marks it, carries old display modes over, then
 * deletes unmarked rows. FTable, FService and FConserves are set up at the start of the pass and
 * the other methods rely on them. The deletion must come last, because it goes by the marks.
 */
#include "model/stockage/NetTableKS_PublicationSurInternet.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

#include "core/objects/ChainesRessources.h"
#include "database/xi/ListesValeurs.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_PublicationSurInternet.h"
#include "model/parametres/ParametresKS_LibelleHeure.h"
#include "model/parametres/ParametresKS_LibelleSequence.h"
#include "model/parametres/TempsGrille.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableKS_Etablissement.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetPublicationSurInternet, Ident, IdentPere, Nom, TypeVariable, Indice, Valeur, ValeurParDefaut,
               Publie, Modifie)

// The labels of the default tree (names of the spaces, tabs and searches).
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, EspaceEnseignants, "Espace Enseignants")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, EspaceSecretariat, "Espace Secrétariat")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, EspaceAppariteurs, "Espace Appariteurs")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, EspaceEtudiants, "Espace Étudiants")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, EspaceParents, "Espace Parents")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, EspaceInvites, "Espace Invités")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, MesDonnees, "Mes données")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, EmploiDuTemps, "Emploi du temps")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, RecapitulatifDesCours, "Récapitulatif des cours")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, CoursAnnules, "Cours annulés")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, Progressions, "Progressions")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, IndisponibilitesDemiJournee, "Indisponibilités par demi-journée")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, IndisponibilitesPasHoraire,
                    "Indisponibilités et voeux par pas horaire")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, IndisponibilitesEtVoeux, "Indisponibilités et voeux")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, HistoriqueDemandes, "Historique des demandes")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, InformationsPersonnelles, "Informations personnelles")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, Compte, "Compte")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, Notation, "Notation")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, ServicesDeNotation, "Modules et services de notation")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, SaisieDesNotes, "Saisie des notes")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, ReleveDeNotes, "Relevé de notes")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, Bulletin, "Bulletin")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, SaisieAppreciations, "Saisie des appréciations")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, Resultats, "Résultats")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, SuiviPluriannuel, "Suivi pluriannuel")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, Absences, "Absences")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, SaisieDesAbsences, "Saisie des absences")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, ReleveDAbsences, "Relevé d'absences")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, Enseignants, "Enseignants")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, Promotions, "Promotions")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, ListeIntervenants, "Liste d'intervenants")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, ListeEtudiants, "Liste d'étudiants")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, Trombinoscope, "Trombinoscope")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, Etudiants, "Étudiants")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, Salles, "Salles")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, SallesLibres, "Salles libres")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, Matieres, "Matières")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, SallesLibresMaintenant, "Salles libres maintenant")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, Scolarite, "Scolarité")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, Accueil, "Accueil")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, SallesAttitrees, "Salles attitrées")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, SallesAOuvrir, "Salles à ouvrir ou à fermer")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, PlanningDesSalles, "Planning des salles")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, SaisieDuNom, "Saisie du nom")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, SaisieDuCode, "Saisie du code")
KS_CHAINE_RESSOURCE(NetTableKS_PublicationSurInternet, SaisieDuLibelleLong, "Saisie du libellé long")

// --- the text forms of values ------------------------------------------------------------

QString ValeurHttpBoolean(bool AValeur) { return THttpChaine::BooleanToString(AValeur); }
// Both paths give the same decimal text: 255 comes from the table and 256 from QString::number.
// QString shares its data, so returning an entry of the table copies no characters.
QString ValeurHttpCardinal(uint32_t AValeur) {
  // The small numbers of the default tree are made once (the pass runs at every load).
  static const std::vector<QString> petits = [] {
    std::vector<QString> t;
    for (uint32_t v = 0; v < 256; ++v) t.push_back(QString::number(v));
    return t;
  }();
  return AValeur < petits.size() ? petits[AValeur] : QString::number(AValeur);
}
QString ValeurHttpCouleur(TColor AValeur) { return CouleurEnHtml(AValeur); }
QString ValeurHttpDomaine(const TypeDomaine& AValeur) { return THttpChaine::TypeDomaineToString(AValeur); }
QString ValeurHttpEnsembleCardinal(const TypeEnsembleCardinal& AValeur) {
  return THttpChaine::EnsembleCardinalToString(AValeur);
}

namespace {

// Accepts the ten ASCII digits only; QChar::isDigit would also accept the decimal digits of other
// scripts.
bool EstChiffreNTPSI(QChar ACaractere) { return ACaractere >= u'0' && ACaractere <= u'9'; }

// A colour text "#RRGGBB" (hexadecimal digits of either case) as a TColor.
bool LireCouleurNTPSI(const QString& AValeur, TColor& ACouleur) {
  if (AValeur.size() != 7 || AValeur[0] != u'#') return false;
  bool ok = false;
  const uint32_t rvb = AValeur.mid(1).toUInt(&ok, 16);
  if (!ok) return false;
  // The conversion above skips blanks around a number, so "# 12345" would get through with its
  // five digits. Checking each of the six characters refuses it.
  for (qsizetype i = 1; i < 7; ++i)
    if (!AValeur[i].isDigit() && !QStringLiteral("abcdefABCDEF").contains(AValeur[i])) return false;
  // The text has red first, while a TColor has red in its low byte, so the outer bytes change
  // places: "#EAE5DD" becomes 0xDDE5EA. This is the layout RVBNTPSI builds.
  ACouleur = TColor(((rvb >> 16) & 0xFF) | (rvb & 0xFF00) | ((rvb & 0xFF) << 16));
  return true;
}

}  // namespace

// Checks a text against its kind and gives it back in the spelling the ValeurHttp functions
// produce. Most cases read the value and print it again, so different spellings of one value end
// as one text: the number "007" comes back as "7". On false ATexte is empty, since it is filled
// only once the value has been accepted.
bool RelireValeurHttp(TypeHttpVariable AType, const QString& AValeur, QString& ATexte) {
  // Cleared before AValeur is looked at, so the two arguments must not be the same string: the
  // input would be lost.
  ATexte.clear();
  switch (AType) {
    case TypeHttpVariable::TypeHttpCategorie:
      // A category has no value of its own, so only an empty text fits it.
      return AValeur.isEmpty();
    case TypeHttpVariable::TypeHttpString:
      ATexte = AValeur;
      return true;
    case TypeHttpVariable::TypeHttpBoolean:
      // The comparison is exact: "True" or "1" is refused.
      if (AValeur != QLatin1String("true") && AValeur != QLatin1String("false")) return false;
      ATexte = ValeurHttpBoolean(AValeur == QLatin1String("true"));
      return true;
    case TypeHttpVariable::TypeHttpCardinal: {
      // Digits only (StringToCardinal would also take a sign or blanks).
      if (AValeur.isEmpty() || AValeur.size() > 10) return false;
      for (QChar c : AValeur)
        if (!EstChiffreNTPSI(c)) return false;
      bool ok = false;
      // Ten digits can still pass 32 bits, so the number is read in 64 bits and then compared:
      // 4294967295 is accepted and 4294967296 refused.
      const qulonglong v = AValeur.toULongLong(&ok);
      if (!ok || v > 0xFFFFFFFFull) return false;
      ATexte = ValeurHttpCardinal(uint32_t(v));
      return true;
    }
    case TypeHttpVariable::TypeHttpColor: {
      TColor couleur = 0;
      if (!LireCouleurNTPSI(AValeur, couleur)) return false;
      ATexte = ValeurHttpCouleur(couleur);
      return true;
    }
    case TypeHttpVariable::TypeHttpDomaine: {
      if (AValeur.size() != 52) return false;
      TypeDomaine domaine;
      // The character at position 0 stands for week 1: a text that begins with "0110" adds weeks 2
      // and 3. Any character other than 0 or 1 refuses the whole text.
      for (int32_t semaine = 1; semaine <= 52; ++semaine) {
        const QChar c = AValeur[semaine - 1];
        if (c == u'1') domaine.AjouterSemaine(semaine);
        else if (c != u'0') return false;
      }
      ATexte = ValeurHttpDomaine(domaine);
      return true;
    }
    case TypeHttpVariable::TypeHttpEnsembleCardinal: {
      if (!AValeur.startsWith(u'[')) return false;  // not the flag form of older texts
      TypeEnsembleCardinal ensemble;
      if (!THttpChaine::StringToEnsembleCardinal(AValeur, ensemble)) return false;
      ATexte = ValeurHttpEnsembleCardinal(ensemble);
      return true;
    }
    default:
      // Kinds without a case above are refused and not passed through unchecked; TypeHttpEnsemble,
      // which ReporterModesAffichage still reads, is one of them.
      return false;
  }
}

// Rewrites a set of places from the grid it was stored with to the current grid. AValeur changes
// only on success; on false it keeps its text.
bool ConvertirPlacesHttp(QString& AValeur, int32_t APlacesParHeure, int32_t APlacesParJourLues,
                         int32_t APlacesParHeureLues) {
  // The two counts of the grid read are used as divisors below, so a zero must stop here; negative
  // counts would turn into huge unsigned numbers.
  if (APlacesParHeure <= 0 || APlacesParJourLues <= 0 || APlacesParHeureLues <= 0) return false;
  TypeEnsembleCardinal lues;
  if (!THttpChaine::StringToEnsembleCardinal(AValeur, lues)) return false;
  TypeEnsembleCardinal converties;
  // The remainder brings a place of any day back to its place within the day, then the places per
  // hour rescale it. With 48 places a day and 2 an hour read, and 4 an hour now, place 51 becomes
  // 3, then 4 * 3 / 2 = 6. Towards a coarser grid places merge: from 4 an hour to 2, both 6 and 7
  // give 3. The product is computed in 64 bits so that it cannot overflow.
  for (uint32_t x : lues)
    converties.Add(uint32_t((uint64_t(APlacesParHeure) * (x % uint32_t(APlacesParJourLues))) /
                            uint32_t(APlacesParHeureLues)));
  AValeur = ValeurHttpEnsembleCardinal(converties);
  return true;
}

// --- the descriptor ---------------------------------------------------------------------

namespace net_table_publication {

// The kind's ordinal: its low 8 bits read, zero-extended written.
TypeHttpVariable TypeVariableLuNTPSI(uint32_t AType) { return TypeHttpVariable(uint8_t(AType & 0xFF)); }
// The upper bits do not survive a round trip: a stored 0x105 reads as the ordinal 5 and is written
// back as 5.
uint32_t TypeVariableEcritNTPSI(TypeHttpVariable AType) { return uint32_t(AType); }
// The kind's name in the export ("" for an ordinal past the kinds).
QString TypeVariableSQLNTPSI(uint32_t AType) {
  // The ordinal arrives as a plain number and may lie past the last kind, so the range is tested
  // before it is cast and named.
  return AType <= uint32_t(TypeHttpVariable::TypeHttpEnsembleNombre) ? HttpVariableEnChaine(TypeHttpVariable(AType))
                                                                       : QString();
}

// The two values' columns; a tab's password never leaves the base in an export.
void DeclarerValeursNTPSI(TStructureTable& AStructure) {
  // These columns are handled apart because their exported text depends on another field, Nom. For
  // that reason the Copie entries of Valeur and ValeurParDefaut in Colonnes() carry no SQL column.
  // The names here must match those RemplirValeursNTPSI looks up.
  AjouterColonneSQLStockee(AStructure, TypeColonneSQL::Texte, "VALEUR", false, 255);
  AjouterColonneSQLStockee(AStructure, TypeColonneSQL::Texte, "VALEURPARDEFAUT", false, 255);
}
void RemplirValeursNTPSI(TDictionnaireStructureChamp& AChamps, const TypeNetPublicationSurInternet& AEnregistrement) {
  // The test is on the exact name, the one AssurerOngletsEspace gives to a tab's password;
  // "LongueurMotDePasse" does not match and is exported as it is. Both values are blanked, and
  // only in the export: the record is const here and keeps its own.
  const bool secret = AEnregistrement.Nom == QLatin1String("MotDePasse");
  ColonneARemplirSQL(AChamps, "VALEUR")->SetValeur(secret ? QString() : AEnregistrement.Valeur);
  ColonneARemplirSQL(AChamps, "VALEURPARDEFAUT")->SetValeur(secret ? QString() : AEnregistrement.ValeurParDefaut);
}

}  // namespace net_table_publication

const auto& TNetPublicationSurInternet::Colonnes() {
  using namespace net_table_publication;
  using N = TypeNetPublicationSurInternet;
  using X = TypePublicationSurInternet;
  // IdentPere is a Copie and not a Reference, because 0 is a normal parent: the top categories
  // have it. The unique index covers the name, the parent and the index, which is the key
  // AssurerVariable searches by, so one parent can hold several "Onglet" rows as long as their
  // indexes differ.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_PUBLICATIONSURINTERNET").Index("IX_KAL_PUBLICATIONSURINTERNET", "NOM, IDENTPERE, INDICE"),
      Ident<&N::Ident, &X::Ident>("PK_KAL_PUBLICATIONSURINTERNET"),
      Copie<&N::IdentPere, &X::IdentPere>(SqlReference("IDENTPERE")),
      Copie<&N::Nom, &X::Nom>(SqlTexte("NOM", 255, NonNul)),
      Conversion<&N::TypeVariable, &X::TypeVariable, &TypeVariableLuNTPSI, &TypeVariableEcritNTPSI>(
          SqlTexte("TYPEVARIABLE", 50, &TypeVariableSQLNTPSI)),
      Copie<&N::Indice, &X::Indice>(SqlCardinal("INDICE", NonNul)),
      Copie<&N::Valeur, &X::Valeur>(),
      Copie<&N::ValeurParDefaut, &X::ValeurParDefaut>(),
      ColonnesParticulieres<&DeclarerValeursNTPSI, &RemplirValeursNTPSI>(),
      Copie<&N::Publie, &X::Publie>(SqlBooleen("PUBLIE")),
      Copie<&N::Modifie, &X::Modifie>(SqlBooleen("MODIFIE")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetPublicationSurInternet, TypePublicationSurInternet, TypeNetPublicationSurInternet>;

void TNetPublicationSurInternet::ApresLectureArticle(const TypeNetPublicationSurInternet&,
                                                     TypePublicationSurInternet& ARecord, Ptr<IResultat>&) {
  // The places of the grid read, in the grid the base is opened with.
  if (ARecord.Nom != QLatin1String("HorairesGrille") && ARecord.Nom != QLatin1String("HorairesPlanning")) return;
  // Without a base, a grid conversion or the time settings, the places stay as they were read.
  TBaseXiKS* base = BaseXiKS();
  const TGestionConversionGrilleHoraire* conversion = ConversionGrille(base);
  ITempsGrille* temps = base ? base->ParametresTemps() : nullptr;
  if (!conversion || !temps) return;
  // The result is not used: a text that is no set of places simply stays unchanged. Only Valeur is
  // converted; ValeurParDefaut keeps the places of the grid read.
  ConvertirPlacesHttp(ARecord.Valeur, temps->GetPlacesParHeure(), conversion->PlacesParJourAConvertir(),
                      conversion->PlacesParHeureAConvertir());
}

// --- the default tree -------------------------------------------------------------------

namespace {

using TRS = const TChaineRessource&;

// Red goes in the low byte and blue in the third: RVBNTPSI(0x98, 0xD9, 0xA5) gives 0xA5D998.
constexpr TColor RVBNTPSI(uint32_t AR, uint32_t AV, uint32_t AB) { return TColor(AR | (AV << 8) | (AB << 16)); }

// A tab of a space: its value, its label, published or not, with the two
// password variables or not, and its sub-tabs (which carry neither).
struct TOngletNTPSI {
  // The lists below fill these members by position, so their order matters: a boolean inserted
  // before Publie or AvecMotDePasse would shift the flags without an error. An entry with just a
  // tab and a label is published, has no password variables and no sub-tabs.
  TypeHttpOngletInternet Onglet;
  const TChaineRessource* Libelle;
  bool Publie = true;
  bool AvecMotDePasse = false;
  std::vector<TOngletNTPSI> SousOnglets{};
};

using O = TypeHttpOngletInternet;
// Gives the address of the label and not its text, so the text is fetched when
// AssurerOngletsEspace calls the label, not when the static lists are built.
#define KS_RS_NTPSI(Nom_) (&NetTableKS_PublicationSurInternet_RS_##Nom_)

// The tabs of each space, in creation order ("Position" is the rank).
const std::vector<TOngletNTPSI>& OngletsNTPSI(uint32_t AEspace) {
  // The grading and absence tabs of the teachers' and the secretariat's spaces.
  const auto notation = [] {
    return TOngletNTPSI{O::OngletInternetNotation, KS_RS_NTPSI(Notation), true, false,
                        {{O::OngletInternetServicesDeNotation, KS_RS_NTPSI(ServicesDeNotation)},
                         {O::OngletInternetSaisieDesNotes, KS_RS_NTPSI(SaisieDesNotes)},
                         {O::OngletInternetReleveDeNotes, KS_RS_NTPSI(ReleveDeNotes)},
                         {O::OngletInternetBulletin, KS_RS_NTPSI(Bulletin)},
                         {O::OngletInternetSaisieAppreciationsBulletin, KS_RS_NTPSI(SaisieAppreciations)},
                         {O::OngletInternetResultats, KS_RS_NTPSI(Resultats)},
                         {O::OngletSuiviPluriAnnuel, KS_RS_NTPSI(SuiviPluriannuel)}}};
  };
  const auto absences = [] {
    return TOngletNTPSI{O::OngletInternetAbsences, KS_RS_NTPSI(Absences), true, false,
                        {{O::OngletInternetSaisieAbsence, KS_RS_NTPSI(SaisieDesAbsences)},
                         {O::OngletInternetReleveAbsence, KS_RS_NTPSI(ReleveDAbsences)}}};
  };
  // A sub-tab often repeats the identifier of its parent, as OngletInternetMesDonnees does here.
  // The two rows stay distinct because the key also holds the parent: one hangs from the space,
  // the other from the tab.
  static const std::vector<TOngletNTPSI> espace0{
      {O::OngletInternetMesDonnees, KS_RS_NTPSI(MesDonnees), true, false,
       {{O::OngletInternetMesDonnees, KS_RS_NTPSI(EmploiDuTemps)},
        {O::OngletInternetDebutDesCours, KS_RS_NTPSI(RecapitulatifDesCours)},
        {O::OngletInternetCoursAnnules, KS_RS_NTPSI(CoursAnnules)},
        {O::OngletInternetSaisieProgramme, KS_RS_NTPSI(Progressions)},
        {O::OngletInternetSaisieIndisponibilites, KS_RS_NTPSI(IndisponibilitesDemiJournee)},
        {O::OngletIndisponibilitesEnGrille, KS_RS_NTPSI(IndisponibilitesPasHoraire)},
        {O::OngletInternetDemandesEnCours, KS_RS_NTPSI(HistoriqueDemandes)},
        {O::OngletInternetInformationsPersonnelles, KS_RS_NTPSI(InformationsPersonnelles)},
        {O::OngletInternetCompte, KS_RS_NTPSI(Compte)}}},
      notation(),
      absences(),
      {O::OngletInternetEnseignants, KS_RS_NTPSI(Enseignants), true, false,
       {{O::OngletInternetEnseignants, KS_RS_NTPSI(EmploiDuTemps)},
        {O::OngletInternetDebutDesCours, KS_RS_NTPSI(RecapitulatifDesCours)}}},
      {O::OngletInternetDiplomes, KS_RS_NTPSI(Promotions), true, false,
       {{O::OngletInternetDiplomes, KS_RS_NTPSI(EmploiDuTemps)},
        {O::OngletInternetDebutDesCours, KS_RS_NTPSI(RecapitulatifDesCours)},
        {O::OngletInternetCoursAnnules, KS_RS_NTPSI(CoursAnnules)},
        {O::OngletInternetListeIntervenants, KS_RS_NTPSI(ListeIntervenants)},
        {O::OngletInternetListeEtudiants, KS_RS_NTPSI(ListeEtudiants)},
        {O::OngletInternetTrombinoscope, KS_RS_NTPSI(Trombinoscope)}}},
      {O::OngletInternetEtudiants, KS_RS_NTPSI(Etudiants), true, false,
       {{O::OngletInternetEtudiants, KS_RS_NTPSI(EmploiDuTemps)},
        {O::OngletInternetDebutDesCours, KS_RS_NTPSI(RecapitulatifDesCours)},
        {O::OngletInternetCoursAnnules, KS_RS_NTPSI(CoursAnnules)}}},
      {O::OngletInternetSalles, KS_RS_NTPSI(Salles), true, false,
       {{O::OngletInternetSalles, KS_RS_NTPSI(EmploiDuTemps)},
        {O::OngletInternetSallesLibres, KS_RS_NTPSI(SallesLibres)}}},
      {O::OngletInternetMatiere, KS_RS_NTPSI(Matieres), true, false,
       {{O::OngletInternetMatiere, KS_RS_NTPSI(EmploiDuTemps)}}}};
  static const std::vector<TOngletNTPSI> espace5{
      {O::OngletInternetEnseignants, KS_RS_NTPSI(EmploiDuTemps)},
      {O::OngletInternetDebutDesCours, KS_RS_NTPSI(RecapitulatifDesCours)},
      {O::OngletInternetSallesLibresMaintenant, KS_RS_NTPSI(SallesLibresMaintenant)}};
  // The personal tab of the students' and the parents' spaces.
  const auto mesDonneesEtudiant = [] {
    // The third value, false, makes a row that exists but is not published. Leaving the entry out
    // would be different: no row would be created, and one from an earlier tree would be swept
    // away.
    return TOngletNTPSI{O::OngletInternetMesDonnees, KS_RS_NTPSI(MesDonnees), true, false,
                        {{O::OngletInternetMesDonnees, KS_RS_NTPSI(EmploiDuTemps)},
                         {O::OngletInternetDebutDesCours, KS_RS_NTPSI(RecapitulatifDesCours)},
                         {O::OngletInternetCoursAnnules, KS_RS_NTPSI(CoursAnnules), false},
                         {O::OngletInternetReleveAbsence, KS_RS_NTPSI(ReleveDAbsences), false},
                         {O::OngletInternetReleveDeNotes, KS_RS_NTPSI(ReleveDeNotes), false},
                         {O::OngletInternetBulletin, KS_RS_NTPSI(Bulletin), false},
                         {O::OngletSuiviPluriAnnuel, KS_RS_NTPSI(SuiviPluriannuel), false},
                         {O::OngletInternetListeIntervenants, KS_RS_NTPSI(ListeIntervenants), false},
                         {O::OngletScolarite, KS_RS_NTPSI(Scolarite)},
                         {O::OngletInternetInformationsPersonnelles, KS_RS_NTPSI(InformationsPersonnelles)},
                         {O::OngletInternetCompte, KS_RS_NTPSI(Compte)}}};
  };
  // A published flag is not passed down: AssurerOngletsEspace writes each one as it stands here.
  // That is why the sub-tabs of an unpublished tab are marked false one by one.
  static const std::vector<TOngletNTPSI> espace1{
      mesDonneesEtudiant(),
      {O::OngletInternetEtudiants, KS_RS_NTPSI(Etudiants), true, false,
       {{O::OngletInternetEtudiants, KS_RS_NTPSI(EmploiDuTemps)},
        {O::OngletInternetDebutDesCours, KS_RS_NTPSI(RecapitulatifDesCours)},
        {O::OngletInternetCoursAnnules, KS_RS_NTPSI(CoursAnnules), false},
        {O::OngletInternetReleveAbsence, KS_RS_NTPSI(ReleveDAbsences), false},
        {O::OngletInternetListeIntervenants, KS_RS_NTPSI(ListeIntervenants), false}}},
      {O::OngletInternetDiplomes, KS_RS_NTPSI(Promotions), true, false,
       {{O::OngletInternetDiplomes, KS_RS_NTPSI(EmploiDuTemps)},
        {O::OngletInternetDebutDesCours, KS_RS_NTPSI(RecapitulatifDesCours)},
        {O::OngletInternetCoursAnnules, KS_RS_NTPSI(CoursAnnules), false},
        {O::OngletInternetListeIntervenants, KS_RS_NTPSI(ListeIntervenants), false}}},
      {O::OngletInternetEnseignants, KS_RS_NTPSI(Enseignants), false, false,
       {{O::OngletInternetEnseignants, KS_RS_NTPSI(EmploiDuTemps), false},
        {O::OngletInternetDebutDesCours, KS_RS_NTPSI(RecapitulatifDesCours), false}}},
      {O::OngletInternetSalles, KS_RS_NTPSI(Salles), false, false,
       {{O::OngletInternetSalles, KS_RS_NTPSI(EmploiDuTemps), false}}},
      {O::OngletInternetMatiere, KS_RS_NTPSI(Matieres), false, false,
       {{O::OngletInternetMatiere, KS_RS_NTPSI(EmploiDuTemps), false}}}};
  static const std::vector<TOngletNTPSI> espace6{
      {O::OngletAccueil, KS_RS_NTPSI(Accueil)},
      {O::OngletInternetCoursAnnules, KS_RS_NTPSI(CoursAnnules)},
      {O::OngletInternetEtudiants, KS_RS_NTPSI(EmploiDuTemps)},
      {O::OngletInternetSallesLibresMaintenant, KS_RS_NTPSI(SallesLibresMaintenant)},
      {O::OngletInternetReleveDeNotes, KS_RS_NTPSI(ReleveDeNotes)},
      {O::OngletInternetReleveAbsence, KS_RS_NTPSI(ReleveDAbsences)},
      {O::OngletInternetDebutDesCours, KS_RS_NTPSI(RecapitulatifDesCours)},
      {O::OngletInternetListeIntervenants, KS_RS_NTPSI(ListeIntervenants), false}};
  // Space 13 has only the personal tab, from the same function as space 1, so a change to
  // mesDonneesEtudiant affects both spaces.
  static const std::vector<TOngletNTPSI> espace13{mesDonneesEtudiant()};
  // All the tabs of this space carry the password variables, the unpublished ones included: the
  // two flags are independent.
  static const std::vector<TOngletNTPSI> espace2{
      {O::OngletInternetEnseignants, KS_RS_NTPSI(Enseignants), false, true,
       {{O::OngletInternetEnseignants, KS_RS_NTPSI(EmploiDuTemps), false},
        {O::OngletInternetDebutDesCours, KS_RS_NTPSI(RecapitulatifDesCours), false}}},
      {O::OngletInternetDiplomes, KS_RS_NTPSI(Promotions), true, true,
       {{O::OngletInternetDiplomes, KS_RS_NTPSI(EmploiDuTemps)},
        {O::OngletInternetDebutDesCours, KS_RS_NTPSI(RecapitulatifDesCours)},
        {O::OngletInternetCoursAnnules, KS_RS_NTPSI(CoursAnnules), false},
        {O::OngletInternetListeIntervenants, KS_RS_NTPSI(ListeIntervenants), false}}},
      {O::OngletInternetEtudiants, KS_RS_NTPSI(Etudiants), false, true,
       {{O::OngletInternetEtudiants, KS_RS_NTPSI(EmploiDuTemps), false},
        {O::OngletInternetDebutDesCours, KS_RS_NTPSI(RecapitulatifDesCours), false},
        {O::OngletInternetCoursAnnules, KS_RS_NTPSI(CoursAnnules), false}}},
      {O::OngletInternetSalles, KS_RS_NTPSI(Salles), true, true,
       {{O::OngletInternetSalles, KS_RS_NTPSI(EmploiDuTemps)}}},
      {O::OngletInternetMatiere, KS_RS_NTPSI(Matieres), false, true,
       {{O::OngletInternetMatiere, KS_RS_NTPSI(EmploiDuTemps), false}}}};
  // The label belongs to the entry, not to the identifier: OngletIndisponibilitesEnGrille is
  // labelled IndisponibilitesEtVoeux here and IndisponibilitesPasHoraire in space 0.
  static const std::vector<TOngletNTPSI> espace7{
      {O::OngletInternetMesDonnees, KS_RS_NTPSI(MesDonnees), true, false,
       {{O::OngletInternetDemandesEnCours, KS_RS_NTPSI(HistoriqueDemandes)},
        {O::OngletInternetInformationsPersonnelles, KS_RS_NTPSI(InformationsPersonnelles)},
        {O::OngletInternetCompte, KS_RS_NTPSI(Compte)}}},
      notation(),
      absences(),
      {O::OngletInternetEnseignants, KS_RS_NTPSI(Enseignants), true, true,
       {{O::OngletInternetEnseignants, KS_RS_NTPSI(EmploiDuTemps)},
        {O::OngletIndisponibilitesEnGrille, KS_RS_NTPSI(IndisponibilitesEtVoeux)},
        {O::OngletInternetDebutDesCours, KS_RS_NTPSI(RecapitulatifDesCours)},
        {O::OngletInternetCoursAnnules, KS_RS_NTPSI(CoursAnnules)},
        {O::OngletInternetSaisieProgramme, KS_RS_NTPSI(Progressions)}}},
      {O::OngletInternetDiplomes, KS_RS_NTPSI(Promotions), true, true,
       {{O::OngletInternetDiplomes, KS_RS_NTPSI(EmploiDuTemps)},
        {O::OngletIndisponibilitesEnGrille, KS_RS_NTPSI(IndisponibilitesEtVoeux)},
        {O::OngletInternetDebutDesCours, KS_RS_NTPSI(RecapitulatifDesCours)},
        {O::OngletInternetCoursAnnules, KS_RS_NTPSI(CoursAnnules)},
        {O::OngletInternetListeIntervenants, KS_RS_NTPSI(ListeIntervenants)},
        {O::OngletInternetListeEtudiants, KS_RS_NTPSI(ListeEtudiants)},
        {O::OngletInternetTrombinoscope, KS_RS_NTPSI(Trombinoscope)}}},
      {O::OngletInternetEtudiants, KS_RS_NTPSI(Etudiants), true, true,
       {{O::OngletInternetEtudiants, KS_RS_NTPSI(EmploiDuTemps)},
        {O::OngletInternetDebutDesCours, KS_RS_NTPSI(RecapitulatifDesCours)},
        {O::OngletInternetCoursAnnules, KS_RS_NTPSI(CoursAnnules)}}},
      {O::OngletInternetSalles, KS_RS_NTPSI(Salles), true, false,
       {{O::OngletInternetSalles, KS_RS_NTPSI(EmploiDuTemps)},
        {O::OngletIndisponibilitesEnGrille, KS_RS_NTPSI(IndisponibilitesEtVoeux)},
        {O::OngletInternetSallesAttitrees, KS_RS_NTPSI(SallesAttitrees)},
        {O::OngletSallesAOuvrir, KS_RS_NTPSI(SallesAOuvrir)},
        {O::OngletSallesAOuvrirDetail, KS_RS_NTPSI(PlanningDesSalles)},
        {O::OngletInternetSallesLibres, KS_RS_NTPSI(SallesLibres)}}},
      {O::OngletInternetMatiere, KS_RS_NTPSI(Matieres), true, false,
       {{O::OngletInternetMatiere, KS_RS_NTPSI(EmploiDuTemps)}}}};
  static const std::vector<TOngletNTPSI> espace8{
      {O::OngletInternetMesDonnees, KS_RS_NTPSI(MesDonnees), true, false,
       {{O::OngletInternetSallesAttitrees, KS_RS_NTPSI(SallesAttitrees)},
        {O::OngletSallesAOuvrir, KS_RS_NTPSI(SallesAOuvrir)},
        {O::OngletSallesAOuvrirDetail, KS_RS_NTPSI(PlanningDesSalles)},
        {O::OngletInternetInformationsPersonnelles, KS_RS_NTPSI(InformationsPersonnelles)},
        {O::OngletInternetCompte, KS_RS_NTPSI(Compte)}}},
      {O::OngletInternetSalles, KS_RS_NTPSI(Salles), true, true,
       {{O::OngletInternetSalles, KS_RS_NTPSI(EmploiDuTemps)},
        {O::OngletInternetSallesLibres, KS_RS_NTPSI(SallesLibres)}}}};
  static const std::vector<TOngletNTPSI> espace9{
      {O::OngletInternetSallesAttitrees, KS_RS_NTPSI(SallesAttitrees)},
      {O::OngletSallesAOuvrir, KS_RS_NTPSI(SallesAOuvrir)}};
  // Static because the function returns a reference. A number without a list gets this empty one,
  // and so no tabs.
  static const std::vector<TOngletNTPSI> aucun;
  switch (AEspace) {
    case 0: return espace0;
    case 5: return espace5;
    case 1: return espace1;
    case 6: return espace6;
    case 13: return espace13;
    case 2: return espace2;
    case 7: return espace7;
    case 8: return espace8;
    case 9: return espace9;
    default: return aucun;
  }
}

#undef KS_RS_NTPSI

// The settings of a space that vary with it ("-": none), in the columns of
// the spaces 0, 5, 1, 6, 13, 2, 7, 8, 9, 4.
struct TReglagesEspaceNTPSI {
  int32_t Theme = -1;
  // Has no test of its own: AssurerEspace writes the colour only when Theme is 0 or more, so a
  // colour without a theme would have no effect.
  TColor Couleur = -1;
  bool ImageFond = false;
  // None has to be -1 here, since 0 is a real value: the spaces 0 and 5 use it.
  int32_t GenreRessource = -1;
  bool Recherche = false;        // AvecRecherche, EnteteRappelNom, EnteteNom, OngletParDefaut
  int32_t Identification = -1;   // 0 false (u), 1 true
  int32_t GenreRecherche = -1;
  int32_t SaisieNomDansListe = -1;
  // Required when Recherche is true: AssurerEspace dereferences it without a test to write
  // EnteteNom.
  const TChaineRessource* Nom = nullptr;
  bool Periode = false;  // the consultation period's seven variables
};

TReglagesEspaceNTPSI ReglagesEspaceNTPSI(uint32_t AEspace) {
  TReglagesEspaceNTPSI r;
  switch (AEspace) {
    case 0:
      // Filled by position, in the order of the members. Space 0 reads: theme 7, its colour, a
      // background image, resource kind 0, search variables, no identification variable, search
      // kind 1, SaisieNomDansListe false, its label, and the consultation period. Reordering the
      // members would change all these lines.
      r = {7, RVBNTPSI(0x98, 0xD9, 0xA5), true, 0, true, -1, 1, 0, &NetTableKS_PublicationSurInternet_RS_EspaceEnseignants, true};
      break;
    // Setting one member leaves the others at none, so this space gets no theme, image, search or
    // period variables. The spaces 6 and 9 work the same way.
    case 5: r.GenreRessource = 0; break;
    case 1:
      r = {11, RVBNTPSI(0xC8, 0xAE, 0x71), true, 2, true, 0, 3, 0, &NetTableKS_PublicationSurInternet_RS_EspaceEtudiants, true};
      break;
    case 6: r.GenreRessource = 2; break;
    case 13:
      r = {9, RVBNTPSI(0xCB, 0xA1, 0xE5), true, 2, true, 1, 3, 1, &NetTableKS_PublicationSurInternet_RS_EspaceParents, true};
      break;
    case 2:
      r = {6, RVBNTPSI(0x91, 0x9D, 0xF2), false, -1, true, -1, -1, -1, &NetTableKS_PublicationSurInternet_RS_EspaceInvites, true};
      break;
    case 7:
      r = {3, RVBNTPSI(0xD9, 0x96, 0x8D), true, -1, true, -1, 3, 0, &NetTableKS_PublicationSurInternet_RS_EspaceSecretariat, false};
      break;
    case 8:
      r = {5, RVBNTPSI(0xFF, 0xB2, 0x66), true, -1, true, -1, 3, 0, &NetTableKS_PublicationSurInternet_RS_EspaceAppariteurs, false};
      break;
    case 9: r.GenreRessource = 8; break;
    default: break;
  }
  return r;
}

}  // namespace

// Marks a row, by its number and not its Ident, so that Balayer keeps it. Rows created during the
// pass can have numbers past the end, so the marks grow to twice their size or to the number
// needed, whichever is larger: from 16 marks, row 16 makes 32 and row 100 makes 101. New marks
// start false.
void TGestionnaireArticlesInitiauxPublicationSurInternet::Conserver(uint32_t ANumero) {
  if (ANumero >= FConserves.size()) FConserves.resize(std::max<std::size_t>(ANumero + 1, FConserves.size() * 2), false);
  FConserves[ANumero] = true;
}

// Finds a variable by parent, name and index, or creates it, and returns its Ident for use as a
// parent; 0 means the creation failed. A row of the right kind is marked, then brought to the
// tree's published flag and value unless it is flagged Modifie, which protects a changed value
// from being reset. The service and the marks work with row numbers, the parents with Idents, and
// the two must not be mixed.
uint32_t TGestionnaireArticlesInitiauxPublicationSurInternet::AssurerVariable(uint32_t AIdentPere, const QString& ANom,
                                                                             uint32_t AIndice, const QString& AValeur,
                                                                             TypeHttpVariable AType, bool APublie,
                                                                             bool AModifie) {
  const uint32_t numero = FTable->NumeroParCle(AIdentPere, ANom, AIndice);
  if (numero != 0) {
    const TypePublicationSurInternet& ligne = FTable->Lire(numero);
    // Copied out before any service call. After ModifierPublie the row is read again through Lire,
    // not through this reference.
    const uint32_t ident = ligne.Ident;
    // The row stays unmarked, so Balayer may delete it. While it exists it occupies the key, so
    // the variable is not created with the tree's kind in this pass; a later pass can do it once
    // the row is gone.
    if (ligne.TypeVariable != AType) return ident;  // another kind: a parent only
    // Comes before the test on Modifie, so that a row with a changed value also survives the
    // sweep.
    Conserver(numero);
    if (bool(ligne.Modifie) || AModifie) return ident;
    // The service writes only what differs: a row that already holds the
    // tree's values is not handed to it.
    if (bool(ligne.Publie) != APublie) FService->ModifierPublie(numero, APublie, false);
    // Modifie was false just above, so finding it set here means that ModifierPublie changed it;
    // the value is then written again even if its text is already right.
    if (FTable->Lire(numero).Valeur != AValeur || bool(FTable->Lire(numero).Modifie))
      FService->ModifierValeur(numero, AValeur, false);
    return ident;
  }
  uint32_t cree = 0;
  try {
    FService->Creer(AIdentPere, ANom, AIndice, AValeur, AType, cree, APublie, AModifie);
  } catch (const Exception&) {
    return 0;  // left out; the pass goes on
  }
  // A call that returns normally may still give no usable number, and Lire needs an existing row.
  if (cree == 0 || !FTable->ArticleExiste(cree)) return 0;
  Conserver(cree);
  return FTable->Lire(cree).Ident;
}

// A category is a variable without a value that others hang from. Unlike the typed methods below,
// it returns the Ident, which callers pass on as APere.
uint32_t TGestionnaireArticlesInitiauxPublicationSurInternet::Categorie(uint32_t APere, const QString& ANom,
                                                                       uint32_t AIndice, bool APublie) {
  return AssurerVariable(APere, ANom, AIndice, QString(), TypeHttpVariable::TypeHttpCategorie, APublie);
}
// Like the other typed methods, turns the value into its one standard text first. AssurerVariable
// compares texts, so another spelling of the same value would be rewritten at each pass.
void TGestionnaireArticlesInitiauxPublicationSurInternet::Booleen(uint32_t APere, const QString& ANom, bool AValeur,
                                                                  bool APublie) {
  AssurerVariable(APere, ANom, 0, ValeurHttpBoolean(AValeur), TypeHttpVariable::TypeHttpBoolean, APublie);
}
void TGestionnaireArticlesInitiauxPublicationSurInternet::Chaine(uint32_t APere, const QString& ANom,
                                                                 const QString& AValeur, bool APublie) {
  AssurerVariable(APere, ANom, 0, AValeur, TypeHttpVariable::TypeHttpString, APublie);
}
void TGestionnaireArticlesInitiauxPublicationSurInternet::Nombre(uint32_t APere, const QString& ANom,
                                                                   uint32_t AValeur, bool APublie, uint32_t AIndice) {
  AssurerVariable(APere, ANom, AIndice, ValeurHttpCardinal(AValeur), TypeHttpVariable::TypeHttpCardinal, APublie);
}
void TGestionnaireArticlesInitiauxPublicationSurInternet::Couleur(uint32_t APere, const QString& ANom, TColor AValeur,
                                                                  bool APublie) {
  AssurerVariable(APere, ANom, 0, ValeurHttpCouleur(AValeur), TypeHttpVariable::TypeHttpColor, APublie);
}
void TGestionnaireArticlesInitiauxPublicationSurInternet::Domaine(uint32_t APere, const QString& ANom,
                                                                  const TypeDomaine& AValeur, bool APublie) {
  AssurerVariable(APere, ANom, 0, ValeurHttpDomaine(AValeur), TypeHttpVariable::TypeHttpDomaine, APublie);
}
void TGestionnaireArticlesInitiauxPublicationSurInternet::Ensemble(uint32_t APere, const QString& ANom,
                                                                   const TypeEnsembleCardinal& AValeur, bool APublie) {
  AssurerVariable(APere, ANom, 0, ValeurHttpEnsembleCardinal(AValeur), TypeHttpVariable::TypeHttpEnsembleCardinal,
                  APublie);
}

void TGestionnaireArticlesInitiauxPublicationSurInternet::CreerArticlesInitiaux(bool ALecture) {
  // With ALecture true the pass does nothing at all: no row is created, updated or deleted.
  if (ALecture) return;
  TBaseXiKS* base = BaseXiKS();
  FTable = base ? base->XiPublicationSurInternet() : nullptr;
  // This local pointer keeps the service alive during the pass. FService is only a raw copy of it,
  // which is why both ways out below set it back to null.
  const Ptr<IServicePublicationSurInternet> service =
      base ? GetService<IServicePublicationSurInternet>(base->ListeProxies()) : Ptr<IServicePublicationSurInternet>();
  FService = service.get();
  FNombreSupprimes = 0;
  if (!FTable || !FService) return;
  // Clears the marks of an earlier pass and leaves room for new rows: 500 rows give 1016 marks, an
  // empty table 16. Conserver enlarges this when needed.
  FConserves.assign(std::size_t(FTable->NombreArticles()) * 2 + 16, false);
  try {
    AssurerArbre();
    // The place of this step matters. It writes only to rows that AssurerArbre has marked, so it
    // comes after it, and it reads "ModeAffichage" rows, which the tree no longer creates and
    // Balayer would delete, so it comes before the sweep. A file of version 9.5.0 is carried over,
    // one of 10.0.0 is not.
    if (TypeVersion::Comparer(FVersionFichier, TypeVersion{10, 0, 0}) < 0) ReporterModesAffichage();
    Balayer();
  } catch (...) {
    // Drops the state of the pass before passing the exception on. Rows already written are not
    // undone here.
    FService = nullptr;
    FTable = nullptr;
    FConserves.clear();
    throw;
  }
  FService = nullptr;
  FTable = nullptr;
  FConserves.clear();
}

// Creates each category before what hangs from it, since the children need its Ident. The top
// categories have the parent 0 and are told apart by name and index: "Espace" 0 and "Espace" 5 are
// two rows.
void TGestionnaireArticlesInitiauxPublicationSurInternet::AssurerArbre() {
  // "Divers": the name of the main establishment, else the default one.
  {
    const uint32_t divers = Categorie(0, QStringLiteral("Divers"), 0);
    TXiEtablissement* etablissements = BaseXiKS()->XiEtablissement();
    // The default name stands unless a main establishment is set and its row exists. As this runs
    // at each pass, a renamed establishment reaches "NomEtablissement" the next time, unless that
    // variable is flagged Modifie.
    QString nom = TXiEtablissement::NomParDefaut();
    if (etablissements) {
      const uint32_t principal = etablissements->NumeroEtablissementParDefaut();
      if (principal != 0 && etablissements->ArticleExiste(principal)) nom = etablissements->Lire(principal).Nom;
    }
    Chaine(divers, QStringLiteral("NomEtablissement"), nom);
  }
  AssurerPageAccueil();
  for (uint32_t espace : {0u, 5u, 1u, 6u, 13u, 2u, 7u, 8u, 9u, 4u}) AssurerEspace(espace);
  AssurerPlanningGeneral();
  {
    const uint32_t personnel = Categorie(0, QStringLiteral("Personnel"), 0);
    Booleen(personnel, QStringLiteral("AvecExportICAL"), true);
  }
  // ReporterModesAffichage goes through the same kinds; one added here alone would not have its
  // old display modes carried over.
  for (uint32_t genre : {0u, 1u, 2u, 3u, 7u}) AssurerRessource(genre);
  // Each line gives the index of the tab, whether it has a search, and its resource kind. The tabs
  // with a search cover the kinds AssurerRessource handles; tabs 0 and 1 have none, yet a kind 0
  // is still written for them.
  struct {
    uint32_t Onglet;
    bool Recherche;
    uint32_t Genre;
  } const generaux[] = {{0, false, 0}, {1, false, 0}, {2, true, 0}, {3, true, 1},
                        {4, true, 2},  {5, true, 3},  {21, true, 7}};
  for (const auto& g : generaux) {
    const uint32_t onglet = Categorie(0, QStringLiteral("OngletGeneral"), g.Onglet);
    Booleen(onglet, QStringLiteral("AvecRecherche"), g.Recherche);
    Nombre(onglet, QStringLiteral("NumeroGenreRessource"), g.Genre);
  }
}

void TGestionnaireArticlesInitiauxPublicationSurInternet::AssurerPageAccueil() {
  const uint32_t page = Categorie(0, QStringLiteral("PageAccueil"), 0);
  // An empty text still makes a row, which is marked and so kept by the sweep.
  Chaine(page, QStringLiteral("TexteIntroductif"), QString());
  Booleen(page, QStringLiteral("AvecEnteteHauteurFixe"), true);
  Nombre(page, QStringLiteral("EnteteHauteurFixe"), 150);
  Nombre(page, QStringLiteral("EnteteHauteurPourcentage"), 10);
  // The dot is part of the name: the row hangs directly from the page, and there is no "Entete"
  // category in between.
  Couleur(page, QStringLiteral("Entete.CouleurFond"), RVBNTPSI(0xEA, 0xE5, 0xDD));
  Couleur(page, QStringLiteral("NomEtablissementCouleurTexte"), RVBNTPSI(0xFF, 0xFF, 0xFF));
  Nombre(page, QStringLiteral("NomEtablissementTailleTexte"), 26);
  Chaine(page, QStringLiteral("AdresseLogoEtablissement"), QStringLiteral("http://"));
  Nombre(page, QStringLiteral("ImageFond.Genre"), 1);
  Chaine(page, QStringLiteral("ImageFond.Adresse"), QStringLiteral("http://"));
  struct {
    uint32_t Espace;
    TRS Nom;
  } const acces[] = {{0, NetTableKS_PublicationSurInternet_RS_EspaceEnseignants},
                     {7, NetTableKS_PublicationSurInternet_RS_EspaceSecretariat},
                     {8, NetTableKS_PublicationSurInternet_RS_EspaceAppariteurs},
                     {1, NetTableKS_PublicationSurInternet_RS_EspaceEtudiants},
                     {13, NetTableKS_PublicationSurInternet_RS_EspaceParents},
                     {2, NetTableKS_PublicationSurInternet_RS_EspaceInvites}};
  // Positions follow the order of the array, not the numbers of the spaces: space 7 is second, 13
  // fifth and 2 sixth. They start at 1, while those of the tabs start at 0.
  uint32_t position = 1;
  for (const auto& a : acces) {
    const uint32_t espace = Categorie(page, QStringLiteral("AccesEspace"), a.Espace);
    // The same label as the "EnteteNom" that AssurerEspace writes for this space, but in a row of
    // its own: a change to one does not reach the other.
    Chaine(espace, QStringLiteral("NomEspace"), a.Nom());
    Nombre(espace, QStringLiteral("NumeroGenreEspace"), a.Espace);
    Nombre(espace, QStringLiteral("Position"), position++);
    Chaine(espace, QStringLiteral("TexteInformatif"), QString());
  }
}

// Creates the category of one space, the variables its settings call for, then its tabs. A setting
// left at none creates no row, so one that remains from an earlier tree is left unmarked for the
// sweep.
void TGestionnaireArticlesInitiauxPublicationSurInternet::AssurerEspace(uint32_t AEspace) {
  const uint32_t espace = Categorie(0, QStringLiteral("Espace"), AEspace);
  const TReglagesEspaceNTPSI r = ReglagesEspaceNTPSI(AEspace);
  // The last argument is the published flag, not the value: the variable holds true but is not
  // published.
  if (AEspace == 0 || AEspace == 7 || AEspace == 8) Booleen(espace, QStringLiteral("PublierAide"), true, false);
  if (r.Theme >= 0) {
    Nombre(espace, QStringLiteral("Theme"), uint32_t(r.Theme));
    Couleur(espace, QStringLiteral("CouleurPersonnalisee"), r.Couleur);
  }
  if (r.ImageFond) {
    Nombre(espace, QStringLiteral("ImageFond.Genre"), 1);
    Chaine(espace, QStringLiteral("ImageFond.Adresse"), QStringLiteral("http://"));
  }
  Nombre(espace, QStringLiteral("NumeroGenreEspace"), AEspace);
  if (r.GenreRessource >= 0) Nombre(espace, QStringLiteral("NumeroGenreRessource"), uint32_t(r.GenreRessource));
  if (r.Recherche) Booleen(espace, QStringLiteral("AvecRecherche"), true);
  // One setting decides three things: -1 creates nothing, 0 (space 1) creates the variable false
  // and unpublished, 1 (space 13) creates it true and published.
  if (r.Identification >= 0)
    Booleen(espace, QStringLiteral("AvecIdentification"), r.Identification == 1, r.Identification == 1);
  if (AEspace == 0) Nombre(espace, QStringLiteral("LongueurMotDePasse"), 8);
  if (r.GenreRecherche >= 0) Nombre(espace, QStringLiteral("NumeroGenreRecherche"), uint32_t(r.GenreRecherche));
  if (r.SaisieNomDansListe >= 0) Booleen(espace, QStringLiteral("SaisieNomDansListe"), r.SaisieNomDansListe == 1);
  if (r.Recherche) {
    Booleen(espace, QStringLiteral("EnteteRappelNom"), true);
    Chaine(espace, QStringLiteral("EnteteNom"), (*r.Nom)());
    const uint32_t defaut = Categorie(espace, QStringLiteral("OngletParDefaut"), 0);
    Nombre(defaut, QStringLiteral("Onglet"), 18);
    Nombre(defaut, QStringLiteral("SousOnglet"), 18);
  }
  // All seven variables start unpublished. "PeriodeConsultation" itself holds the weeks, and the
  // dotted names are its neighbours under the space, not its children.
  if (r.Periode) {
    Booleen(espace, QStringLiteral("ActiverPeriodeConsultation"), false, false);
    Booleen(espace, QStringLiteral("AvecChoixPeriodeCalendrier"), false, false);
    Nombre(espace, QStringLiteral("PeriodeConsultation.Semaines"), 4, false);
    Nombre(espace, QStringLiteral("PeriodeConsultation.Semaines2"), 4, false);
    Nombre(espace, QStringLiteral("PeriodeConsultation.Genre"), 0, false);
    Booleen(espace, QStringLiteral("PeriodeConsultation.Ressource"), false, false);
    Domaine(espace, QStringLiteral("PeriodeConsultation"), TypeDomaine(), false);
  }
  AssurerOngletsEspace(espace, AEspace);
}

void TGestionnaireArticlesInitiauxPublicationSurInternet::AssurerOngletsEspace(uint32_t AIdentEspace, uint32_t AEspace) {
  // This space has no list in OngletsNTPSI; its tabs are made here from their numbers and get a
  // theme, where the other spaces' tabs get a label.
  if (AEspace == 4) {
    // The tab of each resource kind 0 to 3, with its theme and no label.
    uint32_t position = 0;
    for (uint32_t onglet : {2u, 3u, 4u, 5u}) {
      const uint32_t o = Categorie(AIdentEspace, QStringLiteral("Onglet"), onglet);
      Nombre(o, QStringLiteral("Position"), position++);
      Nombre(o, QStringLiteral("Theme"), 12);
    }
    return;
  }
  uint32_t position = 0;
  for (const TOngletNTPSI& onglet : OngletsNTPSI(AEspace)) {
    const uint32_t o = Categorie(AIdentEspace, QStringLiteral("Onglet"), uint32_t(onglet.Onglet), onglet.Publie);
    // The rank counts unpublished tabs too: in space 1, OngletInternetSalles gets position 4
    // although it is not published. Adding an entry in the middle of a list shifts the position of
    // those after it.
    Nombre(o, QStringLiteral("Position"), position++);
    Chaine(o, QStringLiteral("Libelle"), (*onglet.Libelle)());
    if (onglet.AvecMotDePasse) {
      // The password starts switched off and empty, in an unpublished row. RemplirValeursNTPSI
      // recognises it by this exact name to keep it out of the export.
      Booleen(o, QStringLiteral("AvecMotDePasse"), false);
      Chaine(o, QStringLiteral("MotDePasse"), QString(), false);
    }
    uint32_t rang = 0;
    for (const TOngletNTPSI& sous : onglet.SousOnglets) {
      // Sub-tabs have the same name "Onglet" as the tabs and are told apart by their parent. Their
      // positions start again at 0 in each tab. Only this one level is walked: sub-tabs given to a
      // sub-tab would not be created.
      const uint32_t s = Categorie(o, QStringLiteral("Onglet"), uint32_t(sous.Onglet), sous.Publie);
      Nombre(s, QStringLiteral("Position"), rang++);
      Chaine(s, QStringLiteral("Libelle"), (*sous.Libelle)());
    }
  }
}

void TGestionnaireArticlesInitiauxPublicationSurInternet::AssurerPlanningGeneral() {
  const uint32_t planning = Categorie(0, QStringLiteral("PlanningGeneral"), 0);
  Booleen(planning, QStringLiteral("ConserverNumerosCalendaires"), true);
  Nombre(planning, QStringLiteral("GenreLibelleGrille"), 0);
  // Needs no null test: without a base FTable is null, and CreerArticlesInitiaux returns before it
  // builds the tree.
  TBaseXiKS* base = BaseXiKS();
  // Leaves negative entries out, because the conversion to unsigned would turn -1 into 4294967295:
  // a list of -1, 3 and 5 gives the set of 3 and 5.
  const auto ensemble = [](const std::vector<int32_t>& AValeurs) {
    TypeEnsembleCardinal e;
    for (int32_t v : AValeurs)
      if (v >= 0) e.Add(uint32_t(v));
    return e;
  };
  TypeEnsembleCardinal horairesGrille, horairesPlanning, sequencesGrille, sequencesPlanning;
  // If the settings are absent or of another class the cast gives null, and the two sets stay
  // empty. Their rows are still written below, so that the sweep keeps them.
  if (auto* heures = dynamic_cast<TParametresLibelleHeure*>(base->Parametres(TypeParametresKS::pkLibelleHeure))) {
    horairesGrille = ensemble(heures->GetPlacesVisiblesEcranZol());
    horairesPlanning = ensemble(heures->GetPlacesVisiblesEcranPlanning());
  }
  if (auto* sequences = dynamic_cast<TParametresLibelleSequence*>(base->Parametres(TypeParametresKS::pkLibelleSequence))) {
    sequencesGrille = ensemble(sequences->ListeSequencesVisiblesEcranZol());
    sequencesPlanning = ensemble(sequences->ListeSequencesVisiblesEcranPlanning());
  }
  // ApresLectureArticle recognises "HorairesGrille" and "HorairesPlanning" by these names to
  // convert their places, so the spellings must stay the same in both. A row not flagged Modifie
  // follows the current settings at each pass.
  Ensemble(planning, QStringLiteral("HorairesGrille"), horairesGrille, false);
  Ensemble(planning, QStringLiteral("HorairesPlanning"), horairesPlanning, false);
  Ensemble(planning, QStringLiteral("SequencesGrille"), sequencesGrille, false);
  Ensemble(planning, QStringLiteral("SequencesPlanning"), sequencesPlanning, false);
  Booleen(planning, QStringLiteral("LimiterAccesContenusDeCours"), false);
}

void TGestionnaireArticlesInitiauxPublicationSurInternet::AssurerRessource(uint32_t AGenre) {
  const uint32_t ressource = Categorie(0, QStringLiteral("Ressource"), AGenre);
  // The index is the kind of search, not its rank: the search by name has index 1 and position 0,
  // the one by code index 0 and position 1. With no title given, no title row is created.
  const auto recherche = [&](const QString& ANom, uint32_t AIndice, bool APublie, uint32_t APosition,
                             const QString* AIntitule) {
    const uint32_t r = Categorie(ressource, ANom, AIndice, APublie);
    Nombre(r, QStringLiteral("Position"), APosition);
    Nombre(r, QStringLiteral("NumeroGenreRecherche"), AIndice);
    if (AIntitule) Chaine(r, QStringLiteral("IntituleRecherche"), *AIntitule);
  };
  const QString parNom = NetTableKS_PublicationSurInternet_RS_SaisieDuNom();
  recherche(QStringLiteral("Recherche"), 1, true, 0, &parNom);
  // Kind 2 can be searched by name only. Kind 1 has, on top of the name and the code, a third
  // search that starts unpublished.
  if (AGenre != 2) {
    const QString parCode = NetTableKS_PublicationSurInternet_RS_SaisieDuCode();
    recherche(QStringLiteral("Recherche"), 0, true, 1, &parCode);
  }
  if (AGenre == 1) {
    const QString parLibelle = NetTableKS_PublicationSurInternet_RS_SaisieDuLibelleLong();
    recherche(QStringLiteral("Recherche"), 2, false, 2, &parLibelle);
  }
  const bool secondaire = AGenre == 1 || AGenre == 2;
  if (secondaire) {
    // Has the same index 1 as the search by name but another row name, so the two do not clash
    // under the same resource.
    recherche(QStringLiteral("RechercheSecondaire"), 1, true, 0, nullptr);
    Booleen(ressource, QStringLiteral("AfficherPartition"), true, false);
  }
  // Written for all the kinds, false where there is no secondary search, so the variable exists in
  // each case.
  Booleen(ressource, QStringLiteral("AvecChoixRechercheSecondaire"), secondaire, false);
  Booleen(ressource, QStringLiteral("SaisieNomDansListe"), false);
  Booleen(ressource, QStringLiteral("AfficherDomainePresence"), true);
  Booleen(ressource, QStringLiteral("NePasAfficherSequences"), false);
  Booleen(ressource, QStringLiteral("DebutJournee"), true);
  Booleen(ressource, QStringLiteral("FinJournee"), true);
  Booleen(ressource, QStringLiteral("NePasAfficherDemiJournee"), false);
  Booleen(ressource, QStringLiteral("AvecLibelleLongSurBandeau"), AGenre == 3, false);
  Booleen(ressource, QStringLiteral("AfficherLibelleLongSurBandeau"), false, false);
  Booleen(ressource, QStringLiteral("AfficherZonesIndisponibilites"), AGenre != 2);
  Booleen(ressource, QStringLiteral("AvecChoixPeriodeCalendrier"), false);
  // Kind 2 gets none of these variables. The period is switched on here from the start, whereas
  // AssurerEspace creates the same switch as false.
  if (AGenre != 2) {
    Booleen(ressource, QStringLiteral("ActiverPeriodeConsultation"), true);
    Nombre(ressource, QStringLiteral("PeriodeConsultation.Semaines"), 4, false);
    Nombre(ressource, QStringLiteral("PeriodeConsultation.Semaines2"), 4, false);
    Nombre(ressource, QStringLiteral("PeriodeConsultation.Genre"), 0, false);
    Booleen(ressource, QStringLiteral("PeriodeConsultation.Ressource"), AGenre == 1, false);
    Domaine(ressource, QStringLiteral("PeriodeConsultation"), TypeDomaine(), false);
  }
  Nombre(ressource, QStringLiteral("GenreCouleurCours"), 0, false);
  Booleen(ressource, QStringLiteral("AvecExportICAL"), false);

  // What the courses show: "Genre" categories with their position.
  {
    const uint32_t contenus = Categorie(ressource, QStringLiteral("Contenus"), 0, false);
    // Both orders hold the same thirteen kinds; for resource kind 1, content 2 moves ahead of 0
    // and 1. Its position is therefore 3 there and 5 elsewhere, counting from 1.
    const std::vector<uint32_t> ordre = AGenre == 1
                                            ? std::vector<uint32_t>{9, 8, 2, 0, 1, 16, 3, 10, 4, 5, 6, 7, 11}
                                            : std::vector<uint32_t>{9, 8, 0, 1, 2, 16, 3, 10, 4, 5, 6, 7, 11};
    uint32_t position = 1;
    for (uint32_t genre : ordre) {
      const uint32_t g = Categorie(contenus, QStringLiteral("Genre"), genre);
      Nombre(g, QStringLiteral("Position"), position++);
    }
  }

  // The three displays: settings, then "Genre" categories (published or
  // not, with the display parameter [4] or not), positions from 1.
  struct TGenreAffichage {
    uint32_t Genre;
    bool Publie;
    bool Parametre;
  };
  // The index names the display and is not a rank: 0, 2 and 3 are used. The settings come as a
  // function because they need the Ident of the display's category, which is known only once it
  // has been created.
  const auto affichage = [&](uint32_t AIndice, const std::function<void(uint32_t)>& AReglages,
                             std::initializer_list<TGenreAffichage> AGenres) {
    const uint32_t a = Categorie(ressource, QStringLiteral("Affichage"), AIndice);
    AReglages(a);
    uint32_t position = 1;
    TypeEnsembleCardinal quatre;
    quatre.Add(4);
    for (const TGenreAffichage& g : AGenres) {
      // Resource kind 7 never publishes the display kind 0, whatever the list says. The row is
      // still created and still takes a position, so the ranks are the same for all resource
      // kinds.
      const bool publie = g.Publie && !(g.Genre == 0 && AGenre == 7);
      const uint32_t c = Categorie(a, QStringLiteral("Genre"), g.Genre, publie);
      Nombre(c, QStringLiteral("Position"), position++);
      Nombre(c, QStringLiteral("NumeroGenre"), g.Genre);
      // Kinds without the parameter get no such row at all, and ReporterModesAffichage skips them
      // for that reason.
      if (g.Parametre) Ensemble(c, QStringLiteral("ParametreAffichage"), quatre);
    }
  };
  // Display 0: the kinds 0, 1, 2 and 3 start published, with the parameter. Kind 16 has the
  // parameter but stays unpublished.
  affichage(
      0,
      [&](uint32_t a) {
        Nombre(a, QStringLiteral("NumeroAffichage"), 0);
        Nombre(a, QStringLiteral("NombreGenresEditable"), 10, false);
        Nombre(a, QStringLiteral("PositionGenreEditable"), 0, false);
      },
      {{8, false, false}, {0, true, true}, {1, true, true}, {2, true, true}, {16, false, true}, {3, true, true},
       {10, false, false}, {4, false, false}, {5, false, false}, {6, false, false}, {7, false, false},
       {11, false, false}});
  // Display 2 is the only one with kind 9, and it also publishes the kinds 4 to 7, which get no
  // parameter.
  affichage(
      2,
      [&](uint32_t a) {
        Nombre(a, QStringLiteral("NumeroAffichage"), 2);
        Booleen(a, QStringLiteral("AfficherCoursNonPlace"), true);
        Booleen(a, QStringLiteral("AfficherEnseignantCivilite"), true, false);
        Booleen(a, QStringLiteral("AfficherSalleLibelleLong"), true, false);
        Nombre(a, QStringLiteral("NombreGenresEditable"), AGenre == 3 ? 9 : 10, false);
        Nombre(a, QStringLiteral("PositionGenreEditable"), 1, false);
      },
      {{9, true, false}, {0, true, true}, {1, true, true}, {2, true, true}, {16, false, true}, {3, true, true},
       {10, false, false}, {4, true, false}, {5, true, false}, {6, true, false}, {7, true, false},
       {11, false, false}});
  // Display 3 leaves out the kinds 6, 8 and 9. Rows an earlier tree made for them under this
  // display are not marked, so the sweep can remove them.
  affichage(
      3,
      [&](uint32_t a) {
        Nombre(a, QStringLiteral("NumeroAffichage"), 3);
        Nombre(a, QStringLiteral("NombreGenresEditable"), AGenre == 3 ? 8 : 9, false);
        Nombre(a, QStringLiteral("PositionGenreEditable"), 0, false);
      },
      {{0, true, true}, {1, true, true}, {2, true, true}, {16, false, true}, {3, true, true}, {4, false, false},
       {5, false, false}, {10, false, false}, {7, false, false}, {11, false, false}});
}

// Carries the display modes changed in an older file over to "ParametreAffichage". It walks
// resource, display and kind by their keys and creates no category: where a level is missing, it
// moves on to the next one. The old mode is only read here; its row has no mark and is left to the
// sweep.
void TGestionnaireArticlesInitiauxPublicationSurInternet::ReporterModesAffichage() {
  const QString nomAffichage = QStringLiteral("Affichage");
  const QString nomGenre = QStringLiteral("Genre");
  const QString nomMode = QStringLiteral("ModeAffichage");
  const QString nomParametre = QStringLiteral("ParametreAffichage");
  for (uint32_t genreRessource : {0u, 1u, 2u, 3u, 7u}) {
    const uint32_t ressource = FTable->IdentCategorie(0, QStringLiteral("Ressource"), genreRessource);
    if (ressource == 0) continue;
    for (uint32_t indiceAffichage : {0u, 2u, 3u}) {
      const uint32_t numeroAffichage = FTable->NumeroParCle(ressource, nomAffichage, indiceAffichage);
      if (numeroAffichage == 0 || !EstConserve(numeroAffichage)) continue;
      const uint32_t affichage = FTable->Lire(numeroAffichage).Ident;
      // Wide enough for all the kinds AssurerRessource creates, the highest of which is 16.
      // Numbers without a row are skipped at once.
      for (uint32_t genre = 0; genre <= 20; ++genre) {
        const uint32_t numeroGenre = FTable->NumeroParCle(affichage, nomGenre, genre);
        if (numeroGenre == 0) continue;
        const uint32_t identGenre = FTable->Lire(numeroGenre).Ident;
        const uint32_t numeroMode = FTable->NumeroParCle(identGenre, nomMode, 0);
        if (numeroMode == 0) continue;
        const TypePublicationSurInternet& mode = FTable->Lire(numeroMode);
        // A mode that is not flagged Modifie needs no transfer: the value AssurerRessource has
        // just written stands in its place.
        if (mode.TypeVariable != TypeHttpVariable::TypeHttpEnsemble || !bool(mode.Modifie)) continue;
        // Both the kind and its parameter must belong to the current tree. Otherwise the Ensemble
        // call below would create and mark a parameter the tree does not have, and the sweep would
        // keep it.
        if (!EstConserve(numeroGenre) || !EstConserve(FTable->NumeroParCle(identGenre, nomParametre, 0))) continue;
        const TypeEnsembleHttp bits = THttpChaine::StringToTypeEnsemble(mode.Valeur);
        TypeEnsembleCardinal parametre;
        // The numbers change as well as the type: 0 becomes 2, 1 becomes 4 and 2 becomes 3. A mode
        // with bits 0 and 2 gives the set of 2 and 3; a mode with none of them gives an empty set.
        if (bits.Contient(0)) parametre.Add(2);
        if (bits.Contient(1)) parametre.Add(4);
        if (bits.Contient(2)) parametre.Add(3);
        // Goes through AssurerVariable like the other writes, so a parameter already flagged
        // Modifie keeps its own value.
        Ensemble(identGenre, nomParametre, parametre);
      }
    }
  }
}

void TGestionnaireArticlesInitiauxPublicationSurInternet::Balayer() {
  // The numbers are collected before the first deletion, so the table is not changed while it is
  // being walked.
  std::vector<uint32_t> candidats;
  for (uint32_t numero : FTable->Numeros())
    if (!EstConserve(numero)) candidats.push_back(numero);
  // Makes the deletions run in ascending order of number, whatever order Numeros() gives.
  std::sort(candidats.begin(), candidats.end());
  bool supprime = true;
  // Deletes from the leaves upwards, because a row still referenced has to wait. With row 10 the
  // parent of 12, and 12 the parent of 13, the first round deletes 13, the second 12 and the third
  // 10. A round that deletes nothing ends the loop, so rows that stay referenced, such as the
  // parent of a kept row, do not make it run for ever.
  while (supprime && !candidats.empty()) {
    supprime = false;
    std::vector<uint32_t> restent;
    for (uint32_t numero : candidats) {
      // A row may have gone since the list was made, for instance along with another one; it then
      // leaves the list without being counted.
      if (!FTable->ArticleExiste(numero)) continue;
      if (FTable->ArticleEstReference(numero)) {
        restent.push_back(numero);
        continue;
      }
      try {
        FService->Supprimer(numero);
      } catch (const Exception&) {
        // The row stays a candidate, so it is tried again in this pass if the round deleted
        // anything else.
        restent.push_back(numero);  // left to a later pass
        continue;
      }
      // Reached only when Supprimer has returned normally: refused rows are not counted and do not
      // by themselves cause another round.
      ++FNombreSupprimes;
      supprime = true;
    }
    candidats = std::move(restent);
  }
}

TNetXi* TInstanciateurPublicationSurInternet::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur =
      InstancierTableKS<TInstanciateurPublicationSurInternet, TNetPublicationSurInternet>(ANetBase, ALigne);
  // The file's version is handed over when the handler is created, because the pass needs it later
  // to decide whether the old display modes are carried over. For a base of another class nothing
  // is registered, and the descriptor is returned all the same.
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(
        TXiPublicationSurInternet::Class(),
        Nouveau<TGestionnaireArticlesInitiauxPublicationSurInternet>(base, ANetBase->GetVersionFichier()).get());
  return descripteur;
}

KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxPublicationSurInternet)

}  // namespace ks
