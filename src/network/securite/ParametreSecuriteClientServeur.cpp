#include "network/securite/ParametreSecuriteClientServeur.h"

#include <QStringList>
#include <array>

#include "core/application/DossiersSpeciaux.h"
#include "core/application/Minuteries.h"
#include "core/text/RoutinesTexte.h"
#include "core/text/Xml.h"
#include "network/acces/BlackListageClientServeur.h"
#include "network/acces/NiveauxSecurite.h"
#include "network/udp/LimitationDemandeDePresence.h"

namespace ks {

namespace {

const QString cSectionParametresSecurite = QStringLiteral("PARAMETRESSECURITECLIENTSERVEUR");
const QString cElementTousParametres = QStringLiteral("TOUSPARAMETRES");
const QString cElementModePasDeBlacklistage = QStringLiteral("MODEPASDEBLACKLISTAGE");
const QString cElementModeMachine = QStringLiteral("MODEMACHINE");
const QString cVersionParametresSecurite = QStringLiteral("version 1.0");
constexpr uint32_t cRapportNormalMs = 1800000;
constexpr uint32_t cRapportNiveau4Ms = 600000;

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
constexpr std::array<TypeLimitationNiveauSecurite, 4> cLimitationsNiveauxSecurite = {
    {{1000, 0}, {200, 5}, {100, 20}, {50, 30}}};

bool NiveauSecuriteValide(int32_t ANiveau) { return ANiveau >= 1 && ANiveau <= 4; }

QString TexteBooleenSecurite(bool AValeur) { return AValeur ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

TypeParametreSecuriteClientServeur CategorieParametreSecurite(const QString& ANom) {
  for (size_t i = 0; i < cNomsCategoriesSecurite.size(); ++i)
    if (ANom == QLatin1String(cNomsCategoriesSecurite[i])) return TypeParametreSecuriteClientServeur(i);
  return TypeParametreSecuriteClientServeur::ParametreSecuriteClientServeur_Erreur;
}

QString NomCategorieParametreSecurite(TypeParametreSecuriteClientServeur ACategorie) {
  const size_t i = size_t(ACategorie);
  return i < cNomsCategoriesSecurite.size() ? QString::fromLatin1(cNomsCategoriesSecurite[i]) : QString();
}

TypeParametresSecuriteDecodes DecoderParametresSecurite(const QString& ATexte) {
  TypeParametresSecuriteDecodes decodes;
  const QStringList items = ATexte.split(QLatin1Char(';'));
  if (items.isEmpty() || items.front() != cVersionParametresSecurite) return decodes;
  decodes.Version = true;
  for (qsizetype i = 1; i < items.size(); ++i) {
    const QStringList champs = items[i].split(QLatin1Char(':'));
    const QString& genre = champs.front();
    if (genre == QStringLiteral("NiveauSecurite") && champs.size() >= 2) {
      decodes.Niveau = StrToInt(champs[1]);
      decodes.NiveauDonne = true;
    } else if (genre == QStringLiteral("BOOLEAN") && champs.size() >= 3) {
      const bool valeur = StrToInt(champs[2]) != 0;
      if (champs[1] == QStringLiteral("GererParInterdiction")) {
        decodes.GererParInterdiction = valeur;
        decodes.GererParInterdictionDonne = true;
      } else if (champs[1] == QStringLiteral("FiltrageDesApplications")) {
        decodes.FiltrageDesApplications = valeur;
        decodes.FiltrageDonne = true;
      }
    } else if (genre == QStringLiteral("IP") && champs.size() >= 5) {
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
  Charger();
}

TParametreSecuriteClientServeur::~TParametreSecuriteClientServeur() = default;

void TParametreSecuriteClientServeur::Appliquer(TClassBlackListageClientServeur* ABlackListe,
                                                TClassLimitationDemandeDePresence* ALimitation) {
  FBlackListe = ABlackListe;
  FLimitationPresence = ALimitation;
  AppliquerAuBlacklistage();
  AppliquerALimitationPresence();
}

void TParametreSecuriteClientServeur::Recharger() {
  Charger();
  SetTousParametres(FTousParametres);
}

void TParametreSecuriteClientServeur::ArmerTimerRapport() {
  const bool actif = NiveauSecuriteValide(FNiveauSecurite) && FNiveauSecurite >= 2;
  if (actif) FTimerRapport->SetInterval(FNiveauSecurite == 4 ? cRapportNiveau4Ms : cRapportNormalMs);
  FTimerRapport->SetEnabled(actif);
}

void TParametreSecuriteClientServeur::Charger() {
  if (!FPersistance) return;
  TNoeudXml section = FPersistance->Section(cSectionParametresSecurite, -1);
  bool manquant = false;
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
  if (manquant) Enregistrer();
}

void TParametreSecuriteClientServeur::Enregistrer() {
  if (!FPersistance) return;
  TNoeudXml section = FPersistance->Section(cSectionParametresSecurite, -1);
  const std::pair<const QString*, QString> valeurs[] = {
      {&cElementTousParametres, FTousParametres},
      {&cElementModePasDeBlacklistage, TexteBooleenSecurite(FModePasDeBlacklistage)},
      {&cElementModeMachine, TexteBooleenSecurite(FModeMachine)}};
  for (const auto& [nom, valeur] : valeurs) {
    TNoeudXml element = section.PremierElementEnfant(*nom);
    if (!element) element = section.AjouterElement(*nom);
    element.SetTexte(valeur);
  }
  // The store rewrites its file whole (see the header on a crash meanwhile).
  FPersistance->Enregistrer();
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
    if (FBlackListe) FBlackListe->EffacerIP();
    for (const TypeParametresSecuriteDecodes::TypePlage& plage : decodes.Plages) {
      if (!FBlackListe) break;
      if (!plage.Debut.isEmpty() || !plage.Fin.isEmpty())
        FBlackListe->AutorisationPlageIP(plage.Debut, plage.Fin, uint32_t(plage.Privilege));
      else
        FBlackListe->InterdictionApplication(uint32_t(plage.Privilege), uint32_t(plage.Interdiction));
    }
    if (decodes.GererParInterdictionDonne) FGererParInterdiction = decodes.GererParInterdiction;
    if (decodes.FiltrageDonne) FFiltrageDesApplications = decodes.FiltrageDesApplications;
    if (decodes.NiveauDonne) FNiveauSecurite = decodes.Niveau;
    AppliquerAuBlacklistage();
    AppliquerALimitationPresence();
  }
  ArmerTimerRapport();
}

void TParametreSecuriteClientServeur::SetModePasDeBlacklistage(bool AValeur) {
  FModePasDeBlacklistage = AValeur;
  if (FBlackListe) {
    FBlackListe->EffacerBlacklist();
    AppliquerAuBlacklistage();
  }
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
  AppliquerSeuilsNiveauBlackList(*FBlackListe, FNiveauSecurite, FMalusConnexionReduit);
  TypeReglagesCommunsBlackList reglages;
  reglages.ParIpUniquement = !FModeMachine;
  reglages.PasDeBlacklistage = FModePasDeBlacklistage;
  reglages.GererParInterdiction = FGererParInterdiction;
  reglages.FiltrageDesApplications = FFiltrageDesApplications;
  AppliquerReglagesCommunsBlackList(*FBlackListe, reglages);
}

void TParametreSecuriteClientServeur::AppliquerALimitationPresence() {
  if (!FLimitationPresence || !NiveauSecuriteValide(FNiveauSecurite)) return;
  const TypeLimitationNiveauSecurite& l = cLimitationsNiveauxSecurite[size_t(FNiveauSecurite - 1)];
  FLimitationPresence->SetNombreSignalerPresenceParSecondeMaximum(l.ParSeconde);
  FLimitationPresence->SetDelaiLimitationPourLesDemandesDePresenceEnSecondes(l.DelaiSecondes);
}

KS_CLASSE_DEFINIE(TParametreSecuriteClientServeur)

}  // namespace ks
