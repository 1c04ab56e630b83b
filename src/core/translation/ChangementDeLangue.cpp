/*
 * Keeps the parties to notify and the language configuration in two function-local statics, and
 * switches the program to another resource module. The configuration text is read on first use,
 * then searched line by line for a module file or an update setting. Loading a module runs in a
 * fixed order: update, load, prepare every party, attach, then switch every party. The party list
 * exists only while someone is registered. Nothing here locks, so all calls must come from one
 * thread.
 */
#include "core/translation/ChangementDeLangue.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <memory>

#include "core/objects/Exception.h"
#include "core/system/Fichiers.h"
#include "core/translation/ModuleDeRessources.h"

namespace ks {

KS_CHAINE_RESSOURCE(ChangementDeLangue, LocaleModuleDeRessources, "fr-FR")
KS_CHAINE_RESSOURCE(ChangementDeLangue, FichierLngIncorrect, "Fichier .lng incorrect")

namespace {
struct TEtatChangementDeLangue {
  std::vector<Ptr<INotifiableChangementDeLangue>> FListeNotifiables;
};

// Null while no party is registered. Callers that only look or remove use this directly, so that
// they don't create the state.
std::unique_ptr<TEtatChangementDeLangue>& EtatChangementDeLangue() {
  static std::unique_ptr<TEtatChangementDeLangue> etat;
  return etat;
}

// Creates the state on demand. Each creation also enrols the class for finalisation, so Finaliser
// can release parties still registered.
TEtatChangementDeLangue& EtatLangueCourante() {
  std::unique_ptr<TEtatChangementDeLangue>& etat = EtatChangementDeLangue();
  if (!etat) {
    etat = std::make_unique<TEtatChangementDeLangue>();
    TClasseFinalisable::EnregistrerFinalisation(TChangementDeLangue::Class());
  }
  return *etat;
}
}  // namespace

void TChangementDeLangue::EnregistrerNotifiable(INotifiableChangementDeLangue* ANotifiable) {
  EtatLangueCourante().FListeNotifiables.emplace_back(ANotifiable);
}

void TChangementDeLangue::DesenregistrerNotifiable(INotifiableChangementDeLangue* ANotifiable) {
  std::unique_ptr<TEtatChangementDeLangue>& etat = EtatChangementDeLangue();
  if (!etat) return;
  auto& liste = etat->FListeNotifiables;
  const auto trouve = std::find_if(liste.begin(), liste.end(), [&](const auto& P) { return P.get() == ANotifiable; });
  if (trouve == liste.end()) return;
  // The reference is moved out first and released on return, after the list and perhaps the whole
  // state are updated. If it was the last one, the party is destroyed when nothing here is in use
  // any more.
  Ptr<INotifiableChangementDeLangue> retire = std::move(*trouve);
  liste.erase(trouve);
  if (liste.empty()) etat.reset();
}

std::vector<Ptr<INotifiableChangementDeLangue>> TChangementDeLangue::Notifiables() {
  const std::unique_ptr<TEtatChangementDeLangue>& etat = EtatChangementDeLangue();
  return etat ? etat->FListeNotifiables : std::vector<Ptr<INotifiableChangementDeLangue>>{};
}

namespace {
// The language configuration, read once (main thread).
struct TConfigurationLangueLue {
  // Separate from the text because a missing file also counts as read: it leaves Texte empty and
  // is not tried again.
  bool Lue = false;
  QString Texte;
};

TConfigurationLangueLue& ConfigurationLangueLue() {
  static TConfigurationLangueLue configuration;
  return configuration;
}

const QString& ConfigurationLangue() {
  TConfigurationLangueLue& configuration = ConfigurationLangueLue();
  if (!configuration.Lue) {
    // Only the last extension is replaced: a program "KsServeur.exe" looks for "KsServeur.lng" in
    // its own folder.
    const QFileInfo programme(CheminExecutable());
    QFile fichier(programme.path() + u'/' + programme.completeBaseName() + QStringLiteral(".lng"));
    if (fichier.open(QIODevice::ReadOnly)) configuration.Texte = QString::fromUtf8(fichier.readAll());
    configuration.Lue = true;
  }
  return configuration.Texte;
}

// The lines of a configuration, line breaks CR LF or LF.
QStringList LignesConfigurationLangue(const QString& AConfiguration) {
  QStringList lignes = AConfiguration.split(u'\n');
  for (QString& ligne : lignes)
    if (ligne.endsWith(u'\r')) ligne.chop(1);
  return lignes;
}
}  // namespace

// Clearing the configuration as well makes the next lookup read the file again.
void TChangementDeLangue::Finaliser() {
  EtatChangementDeLangue().reset();
  ConfigurationLangueLue() = {};
}

QString TChangementDeLangue::ValeurConfiguration(const QString& AConfiguration, const QString& ACle) {
  const QStringList lignes = LignesConfigurationLangue(AConfiguration);
  // Starts at the second line. Each line is cut at its first '=', so a value keeps any later ones,
  // such as Base64 padding: "K=ab==" gives "ab==". Nothing is trimmed: "K =x" does not answer to
  // "K".
  for (qsizetype i = 1; i < lignes.size(); ++i) {
    const qsizetype egal = lignes[i].indexOf(u'=');
    if (egal >= 0 && QStringView(lignes[i]).left(egal) == ACle) return lignes[i].mid(egal + 1);
  }
  return {};
}

QString TChangementDeLangue::NomModuleDansConfiguration(const QString& AConfiguration, const QString& ARepertoire,
                                                        const QString& ALocale, bool AAvecVerifPresence) {
  if (AConfiguration.isEmpty()) return {};
  const QString langue = ALocale.section(u'-', 0, 0);
  const bool miseAJour = !ValeurConfiguration(AConfiguration, QStringLiteral("CheminMiseAJour")).isEmpty();
  // File order decides, not precision: for "fr-FR", a line "Defaut=" or "fr=" placed above
  // "fr-FR=" wins. Lines with no key are skipped, so an empty ALocale can match nothing but
  // "Defaut".
  for (const QString& ligne : LignesConfigurationLangue(AConfiguration)) {
    const qsizetype egal = ligne.indexOf(u'=');
    if (egal <= 0) continue;
    const QStringView cle = QStringView(ligne).left(egal);
    if (cle != ALocale && cle != langue && cle != QLatin1String("Defaut")) continue;
    // A file of the program's folder, never a path elsewhere.
    const QString candidat = ARepertoire + QFileInfo(ligne.mid(egal + 1)).fileName();
    // The folder and the file name are joined without a separator, so ARepertoire must end with
    // one.
    if (!AAvecVerifPresence || TFile::Exists(candidat) || miseAJour) return candidat;
  }
  // Also reached when lines matched but their files were all absent and no update path is set.
  throw Exception(ChangementDeLangue_RS_FichierLngIncorrect());
}

QString TChangementDeLangue::NomModulePourLaLocale(const QString& ALocale, bool AAvecVerifPresence) {
  return NomModuleDansConfiguration(ConfigurationLangue(), RepertoireExecutable(), ALocale, AAvecVerifPresence);
}

QString TChangementDeLangue::DefinirConfiguration(const QString& AConfiguration) {
  TConfigurationLangueLue& configuration = ConfigurationLangueLue();
  QString ancienne = configuration.Lue ? configuration.Texte : QString();
  // Marked as read even when AConfiguration is empty, so the file is not consulted again until
  // Finaliser.
  configuration = {true, AConfiguration};
  return ancienne;
}

bool TChangementDeLangue::ChargerModuleDeRessources(const QString& AFichier) {
  TModuleDeRessources module(AFichier);
  const QString configuration = ConfigurationLangue();
  const QString chemin = ValeurConfiguration(configuration, QStringLiteral("CheminMiseAJour"));
  if (!chemin.isEmpty()) {
    try {
      module.MettreAJour(chemin, QByteArray::fromBase64(ValeurConfiguration(configuration, QStringLiteral("CleMiseAJour")).toLatin1()));
    } catch (const Exception&) {
      // The module in place serves: a failed update changes nothing.
    }
  }
  // Taken after the update attempt, so that a freshly updated file is the one loaded.
  const THandleModule handle = module.Handle(false);
  if (!handle) return false;
  // A copy that holds its own references: a party may register or unregister during the calls
  // without disturbing the loops.
  const std::vector<Ptr<INotifiableChangementDeLangue>> parties = Notifiables();
  // All parties prepare before any switches, so a refusal leaves the texts in use unchanged. A
  // party that prepared may thus never receive ChangerDeLangue.
  for (const auto& partie : parties)
    if (!partie->PreparerChangementDeLangue(handle)) return false;
  module.AttacherATousLesModules();
  for (const auto& partie : parties) partie->ChangerDeLangue();
  return true;
}

bool TChangementDeLangue::ChargerModuleParDefaut() {
  // The empty locale leaves only "Defaut". A configuration that isn't empty but has no usable
  // "Defaut" line raises Exception from here instead of answering false.
  const QString fichier = NomModulePourLaLocale(QString(), true);
  return !fichier.isEmpty() && ChargerModuleDeRessources(fichier);
}

KS_CLASSE_DEFINIE(TChangementDeLangue)

}  // namespace ks
