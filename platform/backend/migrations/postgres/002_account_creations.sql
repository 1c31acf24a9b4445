-- New accounts per client address (a digest of it) and time window, for the cap on account creation.
CREATE TABLE account_creations (
    address_digest TEXT NOT NULL,
    window_start BIGINT NOT NULL,
    count INTEGER NOT NULL,
    PRIMARY KEY (address_digest, window_start)
);
