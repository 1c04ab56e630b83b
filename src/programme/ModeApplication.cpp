/*
 * Turns the command line into one choice of mode, and gives the texts shown for a refusal or for a
 * mode the system lacks. ChoisirModeApplication tests the modes in a fixed order and returns at
 * the first that fits, so the order of its tests is the priority between modes. The last one, the
 * data server, is alone in reading the parameters one by one, with the two name tables and the
 * helpers of the unnamed namespace. Nothing is kept between calls.
 */
#include "programme/ModeApplication.h"

#include <QStringList>
#include <array>

#include "core/application/HoteServiceSysteme.h"
#include "core/application/LigneDeCommande.h"
#include "core/objects/ChainesRessources.h"

namespace ks {

KS_CHAINE_RESSOURCE(ModeApplication, ModeNonDisponible, "Ce mode (%1) n'est pas disponible sur ce système.")
KS_CHAINE_RESSOURCE(ModeApplication, CommutateurInconnu, "Paramètre inconnu : %1")
KS_CHAINE_RESSOURCE(ModeApplication, ValeurManquante, "Le paramètre %1 attend une valeur.")
KS_CHAINE_RESSOURCE(ModeApplication, Usage,
                    "Usage : KsServeur -Serveur <planning> [options]\n"
                    "  -Serveur <planning>      l'identifiant du serveur de données servi\n"
                    "  -Plannings <planning>    le planning, quand -Serveur est absent\n"
                    "  -svc                     lancé par le gestionnaire de services du système\n"
                    "  -PortTcp <port>          le port d'écoute TCP (49500 par défaut)\n"
                    "  -AdresseTcp <adresse>    l'adresse d'écoute (toutes par défaut)\n"
                    "  -NiveauSecurite <1..4>   le niveau de la liste noire (3 par défaut)\n"
                    "  -CleCanalTubes <fichier> la clé du canal des tubes\n"
                    "  -traces                  les traces de diagnostic\n"
                    "  -ServiceTests            le service de vérification ouvert aux clients")

namespace {

// The switches the data-server mode reads, with or without a value.
constexpr std::array<const char*, 8> CommutateursAvecValeurMode = {
    "Serveur", "Plannings", "PortTcp", "AdresseTcp", "NiveauSecurite", "CleCanalTubes", "ExeOriginal", "Contexte"};
// The table a name stands in decides how the next parameter is read: after a switch listed here,
// it is checked as a switch of its own and not taken as a value.
constexpr std::array<const char*, 4> CommutateursSansValeurMode = {"svc", "traces", "CopieLocale", "ServiceTests"};

// The name of the switch at APosition ("-name" or "/name"); empty when the
// parameter is not a switch.
QString NomCommutateurMode(int32_t APosition) {
  const QString parametre = TLigneDeCommande::ParamStr(APosition);
  // A lone "-" or "/" has no name and counts as a plain word, as an empty parameter does. The size
  // test also keeps parametre[0] within the text.
  if (parametre.size() < 2 || (parametre[0] != u'-' && parametre[0] != u'/')) return {};
  return parametre.mid(1);
}

template <std::size_t N>
bool ParmiCommutateursMode(const std::array<const char*, N>& ANoms, const QString& ANom) {
  for (const char* nom : ANoms)
    if (ANom == QLatin1String(nom)) return true;
  return false;
}

// Names are compared with their letter case, so "-porttcp" is unknown while "-PortTcp" is known;
// svc alone passes in any case.
bool CommutateurConnuMode(const QString& ANom) {
  // The service manager's switch in any letter case (core/application/HoteServiceSysteme.h).
  return ParmiCommutateursMode(CommutateursAvecValeurMode, ANom) || ParmiCommutateursMode(CommutateursSansValeurMode, ANom) ||
         ANom.compare(QLatin1String("svc"), Qt::CaseInsensitive) == 0;
}

TypeChoixModeApplication RefusMode(const QString& AFaute) {
  TypeChoixModeApplication choix;
  choix.Mode = TypeModeApplication::MA_Usage;
  choix.Message = AFaute + u'\n' + ModeApplication_RS_Usage();
  return choix;
}

}  // namespace

TypeChoixModeApplication ChoisirModeApplication() {
  TypeChoixModeApplication choix;
  const int32_t nombre = TLigneDeCommande::ParamCount();
  const QString premier = TLigneDeCommande::ParamStr(1);
  if (nombre >= 1 && premier == QLatin1String("CONFIG_ADMIN_WINDOWS")) {
    choix.Mode = TypeModeApplication::MA_ConfigAdminWindows;
    return choix;
  }
  if (nombre >= 1 && premier == QLatin1String("INSTALLATION_HB")) {
    choix.Mode = TypeModeApplication::MA_InstallationHebergee;
    return choix;
  }
  // Comes before the switch check because neither name is in the tables: further down, "-maj"
  // would be refused as unknown.
  if (TLigneDeCommande::ParametrePresent(QStringLiteral("maj")) ||
      TLigneDeCommande::ParametrePresent(QStringLiteral("testmaj"))) {
    choix.Mode = TypeModeApplication::MA_ClientMiseAJour;
    return choix;
  }
  if (nombre < 1) {
    choix.Mode = TypeModeApplication::MA_Lanceur;
    return choix;
  }

  // The data-server mode: every parameter is a known switch or the value of
  // the known switch before it.
  for (int32_t i = 1; i <= nombre; ++i) {
    // A plain word met here is one that no switch claimed: in "-svc abc", abc gives an empty name
    // and is refused as unknown.
    const QString nom = NomCommutateurMode(i);
    if (nom.isEmpty() || !CommutateurConnuMode(nom))
      return RefusMode(ModeApplication_RS_CommutateurInconnu().arg(TLigneDeCommande::ParamStr(i)));
    if (!ParmiCommutateursMode(CommutateursAvecValeurMode, nom)) continue;
    // A value that is missing, or that is itself a switch the program reads,
    // is refused: "-Serveur -svc" names no planning.
    const QString suivant = NomCommutateurMode(i + 1);
    // Only a known name is refused as a value, so a value may begin with a dash or a slash:
    // "/tmp/cle" after "-CleCanalTubes" gives the name "tmp/cle", which is in no table, and
    // passes.
    if (i + 1 > nombre || (!suivant.isEmpty() && CommutateurConnuMode(suivant)))
      return RefusMode(ModeApplication_RS_ValeurManquante().arg(TLigneDeCommande::ParamStr(i)));
    // Steps over the value so that it is not checked as a switch: with "-Serveur abc -svc", i goes
    // from 1 to 2 here, then to 3 by the loop, which reads svc.
    ++i;
  }
  choix.Mode = TypeModeApplication::MA_ServeurDonnees;
  TLigneDeCommande::ValeurParam(QStringLiteral("Serveur"), choix.NomPlanning);
  choix.EnService = TSingletonServiceNTQuarn::CommutateurSvc();
  return choix;
}

QString UsageServeurDonnees() { return ModeApplication_RS_Usage(); }

QString MessageModeNonDisponible(TypeModeApplication AMode) {
  QString mot;
  switch (AMode) {
    case TypeModeApplication::MA_ConfigAdminWindows:
      mot = QStringLiteral("CONFIG_ADMIN_WINDOWS");
      break;
    case TypeModeApplication::MA_InstallationHebergee:
      mot = QStringLiteral("INSTALLATION_HB");
      break;
    // Stands for "testmaj" too, since both switches give the same mode.
    case TypeModeApplication::MA_ClientMiseAJour:
      mot = QStringLiteral("maj");
      break;
    case TypeModeApplication::MA_Lanceur:
      mot = QStringLiteral("lanceur");
      break;
    // These two modes have no word of their own, so the text would show empty parentheses.
    case TypeModeApplication::MA_ServeurDonnees:
    case TypeModeApplication::MA_Usage:
      break;
  }
  return ModeApplication_RS_ModeNonDisponible().arg(mot);
}

}  // namespace ks
