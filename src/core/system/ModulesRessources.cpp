/*
 * Keeps the table from module handles to resource bytes. The program has a fixed handle; each
 * loaded file gets the next number, with its path and whole content. One static state under a
 * mutex holds the table and the module attached to the program. A caller loads a file, attaches
 * its handle, reads through ModuleRessources and frees the handle that was replaced.
 */
#include "core/system/ModulesRessources.h"

#include <QFile>
#include <map>
#include <mutex>
#include <utility>

#include "core/system/Fichiers.h"

namespace ks {

namespace {

// The program's handle; data modules count up from the next one.
constexpr THandleModule cHandleModuleProgramme = 1;

struct TModuleDonneesCharge {
  QString Fichier;
  QByteArray Chaines;
};

struct TEtatModulesRessources {
  std::mutex Verrou;
  // Only counts up: a freed number is not given out again, so a stale handle finds nothing instead
  // of another file.
  THandleModule Suivant = cHandleModuleProgramme + 1;
  std::map<THandleModule, TModuleDonneesCharge> Donnees;
  THandleModule RessourcesProgramme = 0;  // attached to the program, 0 when none
};

TEtatModulesRessources& EtatModulesRessources() {
  // Built on first use, and by one thread only, as the language guarantees for local statics.
  static TEtatModulesRessources etat;
  return etat;
}

}  // namespace

THandleModule HInstance() { return cHandleModuleProgramme; }

std::vector<THandleModule> ModulesDuProgramme() { return {cHandleModuleProgramme}; }

QString NomFichierModule(THandleModule AModule) {
  if (AModule == cHandleModuleProgramme) return CheminExecutable();
  TEtatModulesRessources& etat = EtatModulesRessources();
  std::lock_guard verrou(etat.Verrou);
  const auto module = etat.Donnees.find(AModule);
  return module == etat.Donnees.end() ? QString() : module->second.Fichier;
}

THandleModule ChargerModuleDonnees(const QString& AFichier) {
  if (AFichier.isEmpty()) return 0;
  QFile fichier(AFichier);
  if (!fichier.open(QIODevice::ReadOnly) || fichier.size() > cTailleMaxModuleDonnees) return 0;
  QByteArray contenu = fichier.readAll();
  // readAll answers the bytes it got even after a failure, so only error() reveals a partial read.
  if (fichier.error() != QFileDevice::NoError) return 0;
  TEtatModulesRessources& etat = EtatModulesRessources();
  // Locked after the file is read, so a slow disk does not hold up other threads.
  std::lock_guard verrou(etat.Verrou);
  const THandleModule handle = etat.Suivant++;
  etat.Donnees.emplace(handle, TModuleDonneesCharge{AFichier, std::move(contenu)});
  return handle;
}

bool LibererModule(THandleModule AModule) {
  TEtatModulesRessources& etat = EtatModulesRessources();
  std::lock_guard verrou(etat.Verrou);
  const auto module = etat.Donnees.find(AModule);
  if (module == etat.Donnees.end()) return false;
  // Detached before it is erased, so ModuleRessources falls back to the program instead of
  // answering a freed handle.
  if (etat.RessourcesProgramme == AModule) etat.RessourcesProgramme = 0;
  etat.Donnees.erase(module);
  return true;
}

bool LireRessourceModule(THandleModule AModule, const QString& ANom, QByteArray& AContenu) {
  if (ANom.compare(QLatin1String("CHAINES"), Qt::CaseInsensitive) != 0) return false;
  TEtatModulesRessources& etat = EtatModulesRessources();
  std::lock_guard verrou(etat.Verrou);
  const auto module = etat.Donnees.find(AModule);
  if (module == etat.Donnees.end()) return false;
  AContenu = module->second.Chaines;
  return true;
}

THandleModule ModuleRessources(THandleModule AModule) {
  if (AModule != cHandleModuleProgramme) return AModule;
  TEtatModulesRessources& etat = EtatModulesRessources();
  std::lock_guard verrou(etat.Verrou);
  return etat.RessourcesProgramme ? etat.RessourcesProgramme : AModule;
}

THandleModule DefinirModuleRessources(THandleModule AModule, THandleModule ARessources) {
  if (AModule != cHandleModuleProgramme) return 0;
  TEtatModulesRessources& etat = EtatModulesRessources();
  std::lock_guard verrou(etat.Verrou);
  // With 2 attached, passing 3 answers 2; passing 1, the program itself, then stores 0 and answers
  // 3.
  return std::exchange(etat.RessourcesProgramme, ARessources == AModule ? 0 : ARessources);
}

}  // namespace ks
