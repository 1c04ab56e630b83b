/*
 * Keeps the data server's security settings as one text, decodes it, and hands its contents to a
 * black-list and a presence limiter that other code owns. Text from outside goes through
 * SetTousParametres, which decodes, stores, saves, applies and then sets the report timer;
 * Recharger takes the same path with the stored text. The private apply methods read the member
 * fields, so the fields must be set before they run. Appliquer gives the two targets and must come
 * before a settings text if that text's ranges are to reach the list. The timer appends an HTML
 * report to a daily file.
 */
#include "network/securite/ParametreSecuriteClientServeur.h"

#include <QStringList>
#include <array>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/Minuteries.h"
#include "core/objects/ChainesRessources.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "core/text/Xml.h"
#include "network/acces/BlackListageClientServeur.h"
#include "network/acces/NiveauxSecurite.h"
#include "network/udp/LimitationDemandeDePresence.h"

namespace ks {

// The %s takes the date that EnteteRapportConnexions formats, so a reworded text must keep exactly
// that one placeholder.
KS_CHAINE_RESSOURCE(ParametreSecuriteClientServeur, SuiviDesConnexions, "Suivi des connexions du %s")
KS_CHAINE_RESSOURCE(ParametreSecuriteClientServeur, AdressesIPConnectees, "Adresses IP connectées")
KS_CHAINE_RESSOURCE(ParametreSecuriteClientServeur, PostesConnectesIdentifies, "Postes connectés identifiés")

namespace {

// Charger and Enregistrer share these names. Changing one makes values already stored count as
// missing, and Charger then saves the current ones under the new name.
const QString cSectionParametresSecurite = QStringLiteral("PARAMETRESSECURITECLIENTSERVEUR");
const QString cElementTousParametres = QStringLiteral("TOUSPARAMETRES");
const QString cElementModePasDeBlacklistage = QStringLiteral("MODEPASDEBLACKLISTAGE");
const QString cElementModeMachine = QStringLiteral("MODEMACHINE");
// Compared whole with the first item of a text: "version 1.1" or a leading space would leave the
// text stored but not applied.
const QString cVersionParametresSecurite = QStringLiteral("version 1.0");
constexpr uint32_t cRapportNormalMs = 1800000;
constexpr uint32_t cRapportNiveau4Ms = 600000;

// The index is the numeric value of the enum, used in both directions by the two functions below:
// index 2 is AdresseControlee. A category must be inserted at the same place here and in the enum,
// or names and values shift apart.
const std::array<const char*, 10> cNomsCategoriesSecurite = {
    "ParametreSecuriteClientServeur_Erreur",
    "ParametreSecuriteClientServeur_Aucune",
    "ParametreSecuriteClientServeur_AdresseControlee",
    "ParametreSecuriteClientServeur_AdressePrivilegiee",
    "ParametreSecuriteClientServeur_AdresseInderdite",
    "ParametreSecuriteClientServeur_AdresseServeur",
    "ParametreSecuriteClientServeur_AdresseServeurHttp",
    "ParametreSecuriteClientServeur_AdresseRelais",
    "ParametreSecuriteClientServeur_AdresseServiceWeb",
    "ParametreSecuriteClientServeur_AdresseClient"};

// Presence answers a second at most and limitation delay (s), levels 1 to 4.
struct TypeLimitationNiveauSecurite {
  uint32_t ParSeconde;
  uint32_t DelaiSecondes;
};
// Entry 0 is level 1, so readers subtract one from the level after checking it with
// NiveauSecuriteValide.
constexpr std::array<TypeLimitationNiveauSecurite, 4> cLimitationsNiveauxSecurite = {
    {{1000, 0}, {200, 5}, {100, 20}, {50, 30}}};

bool NiveauSecuriteValide(int32_t ANiveau) { return ANiveau >= 1 && ANiveau <= 4; }

// Charger takes exactly "true" as true and anything else as false, so the spelling here must match
// that test.
QString TexteBooleenSecurite(bool AValeur) { return AValeur ? QStringLiteral("true") : QStringLiteral("false"); }

// Fixed separators for the report's file names.
const TFormatSettings& ReglagesNomsRapport() {
  // Built at the first call and kept for the program's life, so the returned reference stays
  // valid.
  static const TFormatSettings reglages;
  return reglages;
}

// The head of a report file, lines ended by CR LF.
QString EnteteRapportConnexions(TDateTime ADate) {
  const QString date = FormatDateTime(QStringLiteral("dd/mm/yyyy"), ADate, FormatSettingsUtilisateur());
  const QString police = QStringLiteral("font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 10px;");
  const QStringList lignes = {
      QStringLiteral("\uFEFF<HTML>"),
      QStringLiteral("<head>"),
      QStringLiteral("<style type=\"text/css\">"),
      QStringLiteral(".titre { border-left: 1px solid black; border-top: 1px solid black; "
                     "border-bottom: 1px solid black; }"),
      QStringLiteral(".titreborddroit { border: 1px solid black; }"),
      QStringLiteral(".contenu { border-bottom: 1px solid #999999; border-left: 1px solid #999999; }"),
      QStringLiteral(".contenuborddroit { border-bottom: 1px solid #999999; border-left: 1px solid black; "
                     "border-right: 1px solid black; }"),
      QStringLiteral(".contenubordgauche { border-bottom: 1px solid #999999; border-left: 1px solid #999999; }"),
      QStringLiteral(".body, .titre, .titreborddroit, .contenu, .contenuborddroit, .contenubordgauche { ") + police +
          QStringLiteral(" }"),
      QStringLiteral("</style>"),
      QStringLiteral("</head>"),
      QStringLiteral("<BODY class=body>"),
      Format(ParametreSecuriteClientServeur_RS_SuiviDesConnexions(), date) + QStringLiteral("<BR><BR>")};
  // join puts CR LF between lines only; the last one is added so that the report body starts on
  // its own line.
  return lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

}  // namespace

// Case counts and the full prefix is needed: "AdresseControlee" alone gives the error category.
TypeParametreSecuriteClientServeur CategorieParametreSecurite(const QString& ANom) {
  for (size_t i = 0; i < cNomsCategoriesSecurite.size(); ++i)
    if (ANom == QLatin1String(cNomsCategoriesSecurite[i])) return TypeParametreSecuriteClientServeur(i);
  return TypeParametreSecuriteClientServeur::ParametreSecuriteClientServeur_Erreur;
}

QString NomCategorieParametreSecurite(TypeParametreSecuriteClientServeur ACategorie) {
  // A value beyond the table gives a null string instead of reading past its end.
  const size_t i = size_t(ACategorie);
  return i < cNomsCategoriesSecurite.size() ? QString::fromLatin1(cNomsCategoriesSecurite[i]) : QString();
}

// Works on a local result and touches no settings, so an exception from StrToInt leaves the
// caller's state alone. The text "version 1.0;NiveauSecurite:3;" splits into three items, the last
// one empty; an empty item matches no kind and is skipped.
TypeParametresSecuriteDecodes DecoderParametresSecurite(const QString& ATexte) {
  TypeParametresSecuriteDecodes decodes;
  const QStringList items = ATexte.split(QLatin1Char(';'));
  // Returns before any integer is read, so a text without the version cannot raise a conversion
  // error.
  if (items.isEmpty() || items.front() != cVersionParametresSecurite) return decodes;
  decodes.Version = true;
  for (qsizetype i = 1; i < items.size(); ++i) {
    const QStringList champs = items[i].split(QLatin1Char(':'));
    const QString& genre = champs.front();
    // An item with too few fields is skipped, not refused. When an item is repeated, the last one
    // wins.
    if (genre == QStringLiteral("NiveauSecurite") && champs.size() >= 2) {
      decodes.Niveau = StrToInt(champs[1]);
      // The flag tells "given" from "absent", so that an absent item leaves the value in force
      // instead of resetting it.
      decodes.NiveauDonne = true;
    } else if (genre == QStringLiteral("BOOLEAN") && champs.size() >= 3) {
      // Converted before the name is looked at: a bad integer refuses the text even under an
      // unknown Boolean name.
      const bool valeur = StrToInt(champs[2]) != 0;
      if (champs[1] == QStringLiteral("GererParInterdiction")) {
        decodes.GererParInterdiction = valeur;
        decodes.GererParInterdictionDonne = true;
      } else if (champs[1] == QStringLiteral("FiltrageDesApplications")) {
        decodes.FiltrageDesApplications = valeur;
        decodes.FiltrageDonne = true;
      }
    } else if (genre == QStringLiteral("IP") && champs.size() >= 5) {
      // "IP:::A:B" splits into "IP", "", "", "A", "B": both addresses are empty, which
      // SetTousParametres later takes as an application rule. Unknown category names are kept here
      // as the error category.
      decodes.Plages.push_back(
          {champs[1], champs[2], CategorieParametreSecurite(champs[3]), CategorieParametreSecurite(champs[4])});
    }
  }
  return decodes;
}

// ---------------------------------------------------------------------------

TParametreSecuriteClientServeur::TParametreSecuriteClientServeur(IPersistanceParametresApplicatif* APersistance,
                                                                 bool AMalusConnexionReduit)
    : TObjetInterfacable(true),
      FPersistance(APersistance),
      FMalusConnexionReduit(AMalusConnexionReduit),
      FTimerRapport(CreerMinuterie(cRapportNormalMs)) {
  // The callback captures this; the object owns the timer, so the timer does not outlive what it
  // calls. The result of EcrireRapport is dropped.
  FTimerRapport->OnTimer = [this] { EcrireRapport(); };
  // Only the text and the two modes are read here. The text is not decoded, so the level stays at
  // 3 and the timer off until Recharger or SetTousParametres runs.
  Charger();
}

// Defined here because the header only declares TMinuterie, and unique_ptr needs the complete type
// to delete it.
TParametreSecuriteClientServeur::~TParametreSecuriteClientServeur() = default;

// Passes on level, modes and flags, but not the address ranges: those reach the list only through
// SetTousParametres, directly or by Recharger.
void TParametreSecuriteClientServeur::Appliquer(TClassBlackListageClientServeur* ABlackListe,
                                                TClassLimitationDemandeDePresence* ALimitation) {
  FBlackListe = ABlackListe;
  FLimitationPresence = ALimitation;
  AppliquerAuBlacklistage();
  AppliquerALimitationPresence();
}

void TParametreSecuriteClientServeur::Recharger() {
  // Charger overwrites FTousParametres without decoding it, so the text in force is set aside
  // first.
  const QString enVigueur = FTousParametres;
  Charger();
  const QString lu = FTousParametres;
  // A stored text that does not read is refused as any other: the text in
  // force stays.
  FTousParametres = enVigueur;
  // If this raises, the member already holds the former text again. An empty stored text returns
  // at once with the same effect.
  SetTousParametres(lu);
}

void TParametreSecuriteClientServeur::ArmerTimerRapport() {
  const bool actif = NiveauSecuriteValide(FNiveauSecurite) && FNiveauSecurite >= 2;
  // The interval is set only when the timer will run; switched off, it keeps its last interval.
  if (actif) FTimerRapport->SetInterval(FNiveauSecurite == 4 ? cRapportNiveau4Ms : cRapportNormalMs);
  FTimerRapport->SetEnabled(actif);
}

void TParametreSecuriteClientServeur::Charger() {
  if (!FPersistance) return;
  TNoeudXml section;
  int32_t version = 0;
  bool defauts = false;
  FPersistance->GetSection(cSectionParametresSecurite, section, version, defauts);
  bool manquant = false;
  // An element that is present but empty counts as found; a missing one leaves the member as it
  // was.
  if (TNoeudXml texte = section.PremierElementEnfant(cElementTousParametres))
    FTousParametres = texte.Texte();
  else
    manquant = true;
  if (TNoeudXml mode = section.PremierElementEnfant(cElementModePasDeBlacklistage))
    FModePasDeBlacklistage = mode.Texte() == QStringLiteral("true");
  else
    manquant = true;
  if (TNoeudXml mode = section.PremierElementEnfant(cElementModeMachine))
    FModeMachine = mode.Texte() == QStringLiteral("true");
  else
    manquant = true;
  // Saved once, after all three reads, so that a value found in the store is not overwritten by
  // the member's earlier one.
  if (manquant) Enregistrer();
}

void TParametreSecuriteClientServeur::Enregistrer() {
  if (!FPersistance) return;
  TNoeudXml section;
  FPersistance->AjouterSection(cSectionParametresSecurite, 0, section, false);
  const std::pair<const QString*, QString> valeurs[] = {
      {&cElementTousParametres, FTousParametres},
      {&cElementModePasDeBlacklistage, TexteBooleenSecurite(FModePasDeBlacklistage)},
      {&cElementModeMachine, TexteBooleenSecurite(FModeMachine)}};
  for (const auto& [nom, valeur] : valeurs) {
    // Reusing an existing element avoids a second one of the same name, which Charger would not
    // see since it reads the first.
    TNoeudXml element = section.PremierElementEnfant(*nom);
    if (!element) element = section.AjouterElement(*nom);
    element.SetTexte(valeur);
  }
  // The store rewrites its file whole (see the header on a crash meanwhile).
  FPersistance->Sauvegarder();
}

// With the data folder "/d/", "Journaux" and "connexions_serveur", 17 December 2026 gives
// "/d/Journaux/connexions_serveur/2026-12-17.log". A slash is added only where one is lacking, and
// an empty part is skipped.
QString TParametreSecuriteClientServeur::CheminRapport(TDateTime ADate) const {
  Ptr<IDossierSpecial> dossiers;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(dossiers) || !dossiers) return {};
  QString dossier = dossiers->GetDossierDonneesApplication();
  if (dossier.isEmpty()) return {};
  for (const QString* partie : {&FSousRepertoire, &FNomJournal}) {
    if (partie->isEmpty()) continue;
    if (!dossier.endsWith(u'/')) dossier += u'/';
    dossier += *partie;
  }
  if (!dossier.endsWith(u'/')) dossier += u'/';
  return dossier + FormatDateTime(QStringLiteral("yyyy'-'mm'-'dd"), ADate, ReglagesNomsRapport()) +
         QStringLiteral(".log");
}

// A TDateTime counts in days, so subtracting 1 gives the same time yesterday.
QString TParametreSecuriteClientServeur::GetCheminLogHier() { return CheminRapport(Now() - 1); }

bool TParametreSecuriteClientServeur::EcrireRapport() {
  // Read once, so the file name, the head's date and the report's time agree even when midnight
  // passes meanwhile.
  const TDateTime maintenant = Now();
  const QString chemin = CheminRapport(maintenant);
  if (chemin.isEmpty()) return false;
  try {
    // The path always holds a slash here, since CheminRapport puts one before the file name; what
    // precedes the last one is the folder.
    if (!TDirectory::CreateDirectory(chemin.left(chemin.lastIndexOf(u'/')))) return false;
    // Others may read the file while it grows (the web console).
    TFileStream fichier(chemin, TypeOuvertureFichier::ofOuvertureOuCreation, TypePartageFichier::pfAucunRefus);
    // Serves twice: it places the write after the earlier reports, and a result of 0 shows a new
    // or empty file that still needs its head.
    const int64_t fin = fichier.Seek(0, TSeekOrigin::soEnd);
    if (fin < 0) return false;
    QString liste;
    if (FBlackListe) FBlackListe->ProduireChainePourAffichageHTMLBlackListIP(liste);
    const QString limitation =
        FLimitationPresence ? FLimitationPresence->ProduireChainePourAffichageHTMLEvenementLimitationDemandeDePresence()
                            : QString();
    QString texte = fin == 0 ? EnteteRapportConnexions(maintenant) : QString();
    const QStringList lignes = {
        QStringLiteral("<br><hr align=\"left\" width=\"800px\">") +
            FormatDateTime(QStringLiteral("hh:nn:ss"), maintenant, FormatSettingsUtilisateur()) +
            QStringLiteral("<br>"),
        limitation,
        QStringLiteral("<table><tr><td width=440px class=body valign=\"top\">") +
            ParametreSecuriteClientServeur_RS_AdressesIPConnectees(),
        liste + QStringLiteral("</td><td class=body valign=\"top\">"),
        ParametreSecuriteClientServeur_RS_PostesConnectesIdentifies(),
        QStringLiteral("</td></tr></table>")};
    texte += lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // One write: a crash loses at most this report.
    const QByteArray octets = texte.toUtf8();
    // A partial write counts as a failure.
    return fichier.Write(octets.constData(), int32_t(octets.size())) == int32_t(octets.size());
  } catch (const EFileStreamError&) {
    // A file that cannot be opened loses this report; the next tick tries again.
    return false;
  }
}

QString TParametreSecuriteClientServeur::GetTexteAffichage() {
  QString liste;
  if (FBlackListe) FBlackListe->ProduireChainePourAffichageBlackListIP(liste);
  const QString limitation =
      FLimitationPresence ? FLimitationPresence->ProduireChainePourAffichageEvenementLimitationDemandeDePresence()
                          : QString();
  return QStringLiteral("IPPosteConnecte?") + liste + QStringLiteral("?PosteConnecteIdentifie??DateHeureSaturation?") +
         limitation + QStringLiteral("?");
}

void TParametreSecuriteClientServeur::SetTousParametres(const QString& AValeur) {
  if (AValeur.isEmpty()) return;
  // Decoded whole first: a text that does not read changes nothing.
  const TypeParametresSecuriteDecodes decodes = DecoderParametresSecurite(AValeur);
  FTousParametres = AValeur;
  Enregistrer();
  // A text without the version is kept, not applied: the ranges in force stay.
  if (decodes.Version) {
    // The ranges are cleared first because those of the text replace them rather than add to them.
    if (FBlackListe) FBlackListe->EffacerIP();
    for (const TypeParametresSecuriteDecodes::TypePlage& plage : decodes.Plages) {
      if (!FBlackListe) break;
      // One address is enough to make it a range, and the interdiction field is then ignored. With
      // both empty, the two categories go to InterdictionApplication instead.
      if (!plage.Debut.isEmpty() || !plage.Fin.isEmpty())
        FBlackListe->AutorisationPlageIP(plage.Debut, plage.Fin, uint32_t(plage.Privilege));
      else
        FBlackListe->InterdictionApplication(uint32_t(plage.Privilege), uint32_t(plage.Interdiction));
    }
    if (decodes.GererParInterdictionDonne) FGererParInterdiction = decodes.GererParInterdiction;
    if (decodes.FiltrageDonne) FFiltrageDesApplications = decodes.FiltrageDesApplications;
    // The level is kept unchecked: 7 is stored and returned by GetNiveauSecurite, while the
    // limiter keeps its values and the report stops.
    if (decodes.NiveauDonne) FNiveauSecurite = decodes.Niveau;
    AppliquerAuBlacklistage();
    AppliquerALimitationPresence();
  }
  // Runs for a text without the version too, and then follows the level already in force.
  ArmerTimerRapport();
}

void TParametreSecuriteClientServeur::SetModePasDeBlacklistage(bool AValeur) {
  FModePasDeBlacklistage = AValeur;
  if (FBlackListe) {
    FBlackListe->EffacerBlacklist();
    AppliquerAuBlacklistage();
  }
  // Saved even when no list is attached; Appliquer passes the mode on later.
  Enregistrer();
}

void TParametreSecuriteClientServeur::SetModeMachine(bool AValeur) {
  FModeMachine = AValeur;
  if (FBlackListe) {
    FBlackListe->EffacerBlacklist();
    AppliquerAuBlacklistage();
  }
  Enregistrer();
}

void TParametreSecuriteClientServeur::AppliquerAuBlacklistage() {
  if (!FBlackListe) return;
  // The level's thresholds come first because the common settings multiply them: at level 3
  // without black-listing, 300 becomes 300000.
  AppliquerSeuilsNiveauBlackList(*FBlackListe, FNiveauSecurite, FMalusConnexionReduit);
  TypeReglagesCommunsBlackList reglages;
  // The list's flag is the inverse of the machine mode.
  reglages.ParIpUniquement = !FModeMachine;
  reglages.PasDeBlacklistage = FModePasDeBlacklistage;
  reglages.GererParInterdiction = FGererParInterdiction;
  reglages.FiltrageDesApplications = FFiltrageDesApplications;
  AppliquerReglagesCommunsBlackList(*FBlackListe, reglages);
}

void TParametreSecuriteClientServeur::AppliquerALimitationPresence() {
  // The level check also guards the table index below.
  if (!FLimitationPresence || !NiveauSecuriteValide(FNiveauSecurite)) return;
  // Level 4 takes entry 3: 50 answers a second and a delay of 30 s.
  const TypeLimitationNiveauSecurite& l = cLimitationsNiveauxSecurite[size_t(FNiveauSecurite - 1)];
  FLimitationPresence->SetNombreSignalerPresenceParSecondeMaximum(l.ParSeconde);
  FLimitationPresence->SetDelaiLimitationPourLesDemandesDePresenceEnSecondes(l.DelaiSecondes);
}

KS_CLASSE_DEFINIE(TParametreSecuriteClientServeur)

}  // namespace ks
