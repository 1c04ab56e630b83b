/*
 * Gives the import and export ends the window system's clipboard, by way of an object placed in
 * the extension dictionary between registration and removal.
 */
#include "ecran/PressePapiersEcran.h"

#include <QClipboard>
#include <QGuiApplication>

#include "core/application/DictionnaireExtensions.h"

namespace ks {

QString TPressePapiersEcran::GetTexte() {
  // The cast yields null without an application and also for a plain QCoreApplication, so
  // QGuiApplication::clipboard() is reached only when a graphical application exists.
  QClipboard* pressePapiers = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                  ? QGuiApplication::clipboard()
                                  : nullptr;
  return pressePapiers ? pressePapiers->text() : QString();
}

void TPressePapiersEcran::SetTexte(const QString& ATexte) {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::clipboard()->setText(ATexte);
}

void EnregistrerPressePapiersEcran() {
  Ptr<TPressePapiersEcran> pressePapiers = Nouveau<TPressePapiersEcran>();
  TSingletonDictionnaireExtensions::AjouterExtension<IPressePapiers>(IPressePapiers::IID, pressePapiers.get());
}

void RetirerPressePapiersEcran() { TSingletonDictionnaireExtensions::SupprimerExtension(IPressePapiers::IID); }

KS_CLASSE_DEFINIE(TPressePapiersEcran)

}  // namespace ks
