#pragma once

// A planning base file of a data version of the test's choice, written by the
// server's own base (the list's instanciator, at a free rank) while the
// program's version is that one: its tables empty (a stored layout of an
// older version is read, never written), without a commit file (an older
// program kept none). The version must keep the layouts the program still
// writes (from 12.0.1 on: the parameter section's blocks changed before).
// Only tests and the test programs include this folder.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "core/system/OuvertureFichierBase.h"
#include "database/donnees/NetXi.h"
#include "database/fichier/FichierNetBase.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "database/xi/XiClientServeur.h"

namespace ks::test {

inline void CreerFichierBaseVersionEssai(IListeNetBases& AListe, const QString& AChemin, const TypeVersion& AVersion) {
  QDir().mkpath(QFileInfo(AChemin).path());
  QFile::remove(AChemin);
  Ptr<IInformationApplication> precedente;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(precedente))
    TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
  Ptr<IInformationApplication> version =
      Nouveau<TInformationApplicationProvisoire>(TypeGenreApplicationQuarn::GAQ_ServeurDonnees, AVersion);
  TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, version.get());
  struct TRemettreVersionEssai {
    IListeNetBases& Liste;
    int32_t Rang;
    Ptr<IInformationApplication> Precedente;
    ~TRemettreVersionEssai() {
      Liste.SupprimerNetBase(Rang);
      TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
      if (Precedente) TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, Precedente.get());
    }
  };
  {
    TRemettreVersionEssai remettre{AListe, AListe.PremierRangLibre(0), precedente};
    TNetBase* base = AListe.CreerNetBase(remettre.Rang, nullptr);
    if (!base) throw Exception(QStringLiteral("base d'essai non créée"));
    base->CreerNouvelleBase(nullptr, false);
    for (int32_t i = 0; i < base->NombreNetTables(); ++i)
      if (TNetXi* descripteur = base->GetNetTableParNum(i); descripteur->Table()) descripteur->Table()->Vider();
    // The file's own extension, whatever it is.
    if (base->GetFichierNetBase()) base->GetFichierNetBase()->SetNomFichier(AChemin, true);
    base->SetNomFichier(AChemin, false);
    {
      TEtatNetBaseTemporaire creation(base, EtatNetBaseCreation);
      base->OuvrirFichier({TypeModeOuvertureFichier::GOF_LectureEcriture}, nullptr, nullptr);
    }
    Ptr<IResultat> erreur;
    base->Enregistrer(0, 0, erreur, 0, nullptr, 0);
    if (erreur) throw Exception(MessageResultatComplet(erreur.get(), false, QStringLiteral(" / ")));
  }
  QFile::remove(TFichierNetBase::NomFichierCommits(AChemin));
}

}  // namespace ks::test
