// The data server's administration journal (IAdminJournalEvenement): the
// events that administrators read ("HIST") and technical details ("TRACE"),
// kept in "<data folder>/JournauxAdmin/JournalAdmin.xml" and, rolled over,
// in the archives "JournalAdmin_<n>.xml" (n from 1 to 10000).
//
// The current journal: ROOT holding NBEVENTS (the events counted since it
// began or since the last roll-over), JOURNAUXPRECEDENTS (one JOURNAL per
// archive, its file name, the newest first) and EVENTS (the EVENT elements,
// oldest first: the attached object's nodes, then CATEGORIE, STATUT, MESSAGE
// and DATE, local time as yyyy-mm-ddThh:nn:ss.zzz with "Z" or its offset).
// An archive holds ROOT with EVENTS only.
//
// Made with the data folder: the journal read (a missing or unreadable file,
// or one without its three elements, is replaced by an empty journal), then
// the event "HIST" 0 "Redémarrage du serveur". Each event is appended, counted
// and the journal saved; the 1000th counted event rolls over: the first free
// archive number takes a copy whose EVENTS keeps the 501 oldest (all of them
// when there are no more than 500), the current journal loses those 501 (when
// it holds more than 500), NBEVENTS becomes n/2 - 1 and the archive is listed
// first. With the 10000 numbers taken, nothing rolls over (NBEVENTS stays:
// the next event tries again). A failure while adding is dropped.
//
// What survives a crash: each save writes the whole journal beside it and
// renames it over the file (core/system/FluxFichier.h), so a crash leaves the
// journal before the event or after it, whole; an archive is written whole
// before the current journal loses its events (a crash between the two keeps
// them twice, never loses them).
//
// Extracts (GetJournal, GetJournalNoeud): journal 0 is the current one, k > 0
// the k-th listed archive when its file is there and reads; JOURNALPRECEDENT
// says whether k - 1 can be read (false for 0), JOURNALSUIVANT whether k + 1
// can. The events kept are those whose CATEGORIE equals one of the categories
// asked, each with every "/", "." and double quote taken out (compared in
// code: no expression is made of the request's text); no category, all of
// them. Anything else, or any failure, answers nothing.
//
// TSWHistoriqueAdministration: the console's ISWHistoriqueAdministration over
// the journal registered under IAdminJournalEvenement.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "http/console/InterfacesAdminServeur.h"
#include "programme/AdminServeurPublication.h"

namespace ks {

class TDocumentXml;

KS_CHAINE_RESSOURCE_EXTERNE(AdminServeurJournalEvenement, RedemarrageServeur)

class TAdminServeurJournalEvenement : public TObjetInterfacable, public virtual IAdminJournalEvenement {
  KS_CLASSE_DECLAREE(TAdminServeurJournalEvenement, TObjetInterfacable)
  KS_INTERFACES(IAdminJournalEvenement)
 public:
  static constexpr int32_t cNombreAvantBascule = 1000;
  static constexpr int32_t cEvenementsArchives = 501;
  static constexpr int32_t cNombreMaxArchives = 10000;

  // ADossierDonnees: the application's data folder.
  explicit TAdminServeurJournalEvenement(const QString& ADossierDonnees);
  ~TAdminServeurJournalEvenement() override;

  void AjouterEvenement(const QString& ACategorie, int32_t AStatut, const QString& AMessage) override;
  void AjouterEvenementObjet(const QString& ACategorie, int32_t AStatut, const IObjetEvenementAdmin& AObjet) override;
  QString GetJournal(const QStringList& ACategories, uint32_t ANumero) override;
  TNoeudXml GetJournalNoeud(const QStringList& ACategories, uint32_t ANumero) override;
  QString BaliserTexte(const QString& ATexte) override;

  const QString& CheminJournal() const { return FCheminJournal; }
  const QString& DossierJournaux() const { return FDossierJournaux; }
  // The name of archive ANumero ("JournalAdmin_<n>.xml").
  static QString NomArchive(int32_t ANumero);

 private:
  void Charger();
  void Sauvegarder();
  void Ajouter(const QString& ACategorie, int32_t AStatut, const QString& AMessage, const IObjetEvenementAdmin* AObjet);
  void CompterEtBasculer();
  // The file of journal ANumero when it can be read: empty for the current
  // one (0), the archive's path otherwise; false when it cannot.
  bool Lisible(uint32_t ANumero, QString& AChemin) const;

  QString FDossierJournaux;
  QString FCheminJournal;
  std::unique_ptr<TDocumentXml> FDocument;
  TNoeudXml FEvenements;
  TNoeudXml FNombre;
  std::unique_ptr<TDocumentXml> FDocumentLu;  // the last extract's
};

class TSWHistoriqueAdministration : public TObjetInterfacable, public virtual ISWHistoriqueAdministration {
  KS_CLASSE_DECLAREE(TSWHistoriqueAdministration, TObjetInterfacable)
  KS_INTERFACES(ISWHistoriqueAdministration)
 public:
  TSWHistoriqueAdministration() : TObjetInterfacable(true) {}
  void AjouterEvenement(const QString& ACategorie, int32_t AStatut, const QString& AMessage) override;
  QString GetJournal(const TListeCategoriesJournal& ACategories, uint32_t AIndex) override;
};

}  // namespace ks
