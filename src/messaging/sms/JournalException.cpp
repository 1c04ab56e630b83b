/*
 * Passes a failure to the registered journal, looked up again at each call; when none is found the
 * failure is dropped silently and the caller carries on.
 */
#include "messaging/sms/JournalException.h"

#include "core/application/DictionnaireExtensions.h"

namespace ks {

void JournaliserException(const Exception& AException, const QString& AOperation) {
  Ptr<IJournalException> journal;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journal) && journal)
    journal->JournaliserException(AException, AOperation);
}

void JournaliserErreur(const QString& ATexte, const QString& AOperation) {
  Ptr<IJournalException> journal;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journal) && journal)
    journal->JournaliserErreur(ATexte, AOperation);
}

}  // namespace ks
